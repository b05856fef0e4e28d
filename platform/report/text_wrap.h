#pragma once
// Breaks a text into lines no wider than a width, at word boundaries. Line breaks in the text
// start new lines and empty lines are kept; runs of blanks inside a line stay as typed. A word
// wider than the whole width gets a line of its own.
#include <QStringList>

#include <cstdint>
#include <functional>

namespace zulka::report {

using TextWidth = std::function<std::int32_t(const QString&)>;

QStringList wrapText(const QString& text, std::int32_t width, const TextWidth& measure);

}  // namespace zulka::report
