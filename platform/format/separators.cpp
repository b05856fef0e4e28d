/*
 * Holds the library-wide separators in a function-local static that starts with the Brazilian
 * ones. current and setCurrent read and replace it, and ScopedSeparators saves a copy and restores
 * it at the end of a scope.
 */
#include "platform/format/separators.h"

namespace zulka::format {

namespace {
Separators& currentSeparators() {
    static Separators separators = Separators::brazilian();
    return separators;
}
}  // namespace

Separators Separators::brazilian() { return Separators{QLatin1Char(','), QLatin1Char('.')}; }

Separators Separators::fromLocale(const QLocale& locale) {
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    Separators result;
    // Takes the first character of each locale string, falling back to '.' and ',' when the locale
    // gives an empty one.
    result.decimal = decimal.isEmpty() ? QLatin1Char('.') : decimal.front();
    result.thousands = group.isEmpty() ? QLatin1Char(',') : group.front();
    return result;
}

const Separators& Separators::current() { return currentSeparators(); }

void Separators::setCurrent(const Separators& separators) { currentSeparators() = separators; }

// Copies the previous separators before installing the new ones, so nested scopes unwind in
// reverse order.
ScopedSeparators::ScopedSeparators(const Separators& separators) : previous_(Separators::current()) {
    Separators::setCurrent(separators);
}

ScopedSeparators::~ScopedSeparators() { Separators::setCurrent(previous_); }

}  // namespace zulka::format
