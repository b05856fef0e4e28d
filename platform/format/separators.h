#pragma once

#include <QChar>
#include <QLocale>

namespace zulka::format {

// The decimal and thousands separators numbers are read and written with. The library runs with
// Brazilian Portuguese separators unless the host or a test installs others.
struct Separators {
    QChar decimal = QLatin1Char(',');
    QChar thousands = QLatin1Char('.');

    static Separators brazilian();
    static Separators fromLocale(const QLocale& locale);

    // The separators in force for the whole library (one user-interface thread).
    static const Separators& current();
    static void setCurrent(const Separators& separators);

    friend bool operator==(const Separators&, const Separators&) = default;
};

// Installs separators for the lifetime of the object and restores the previous ones afterwards.
class ScopedSeparators {
public:
    explicit ScopedSeparators(const Separators& separators);
    ~ScopedSeparators();
    ScopedSeparators(const ScopedSeparators&) = delete;
    ScopedSeparators& operator=(const ScopedSeparators&) = delete;

private:
    Separators previous_;
};

}  // namespace zulka::format
