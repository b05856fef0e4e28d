#pragma once

#include <QString>

#include <stdexcept>

// A file export that cannot go on, with the reason in the user's words.
class ExportError : public std::runtime_error {
public:
    explicit ExportError(const QString& message) : std::runtime_error(message.toStdString()) {}
};
