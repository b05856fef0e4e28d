#pragma once

#include <QString>

namespace zulka::ui {

// User-interface languages, numbered as the host's LANGUAGE session parameter numbers them.
inline constexpr int kPortuguese = 1;
inline constexpr int kSpanish = 2;
inline constexpr int kEnglish = 3;
inline constexpr int kLanguageCount = 3;

// The language names in language-number order.
QString languageName(int language);

// The language of a LANGUAGE setting: its integer value; an absent, empty, non-numeric or unknown
// value gives Portuguese.
int languageFromSetting(const QString& value);

// A text in the three languages.
struct Texts {
    QString portuguese;
    QString spanish;
    QString english;

    const QString& in(int language) const;
};

// The language the library speaks now: the one its dispatcher last switched to. Message boxes
// follow it. Portuguese at start.
int activeLanguage();
void setActiveLanguage(int language);

}  // namespace zulka::ui
