/*
 * Keeps the active user-interface language in a function-local static and maps language numbers to
 * names and texts, falling back to Portuguese for unknown numbers.
 */
#include "platform/ui/language.h"

namespace zulka::ui {

namespace {
int& currentLanguage() {
    static int language = kPortuguese;
    return language;
}

// Valid numbers run from 1 to kLanguageCount, so 0, negatives and 4 are unknown.
bool isKnown(int language) { return language >= 1 && language <= kLanguageCount; }
}  // namespace

QString languageName(int language) {
    switch (language) {
        case kSpanish: return QStringLiteral("Spanish");
        case kEnglish: return QStringLiteral("English");
        default: return QStringLiteral("Portuguese");
    }
}

int languageFromSetting(const QString& value) {
    bool ok = false;
    // Blanks around the number are ignored, so " 2 " gives Spanish, while "2.0" or "" fails toInt.
    const int language = value.trimmed().toInt(&ok);
    return ok && isKnown(language) ? language : kPortuguese;
}

const QString& Texts::in(int language) const {
    switch (language) {
        case kSpanish: return spanish;
        case kEnglish: return english;
        default: return portuguese;
    }
}

int activeLanguage() { return currentLanguage(); }

void setActiveLanguage(int language) { currentLanguage() = isKnown(language) ? language : kPortuguese; }

}  // namespace zulka::ui
