#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <string>

namespace zulka::test {

// What a host program run as a separate process did.
struct HostRun {
    bool finished = false;  // false: it hung and was killed
    bool crashed = false;   // ended by a signal
    int exitCode = -1;
    QString out;
    QString err;

    // Everything it said, for failure messages.
    std::string transcript() const;
};

// Runs `program` with `arguments` in this process's environment changed by `environment` (an
// empty value removes the variable), and waits up to `seconds` for it to end.
HostRun runHost(const QString& program, const QStringList& arguments,
                const std::map<QString, QString>& environment = {}, int seconds = 30);

}  // namespace zulka::test
