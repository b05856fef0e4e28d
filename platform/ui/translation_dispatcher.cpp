/*
 * Keeps the current language and the attached window translators. Each change goes to the
 * library-wide active language, then to every translator, then to languageChanged listeners.
 */
#include "platform/ui/translation_dispatcher.h"

#include <algorithm>

#include "platform/ui/language.h"
#include "platform/ui/window_translator.h"

namespace zulka::ui {

TranslationDispatcher::TranslationDispatcher(QObject* parent) : QObject(parent), language_(kPortuguese) {}

// Clears each translator's back pointer, so its destructor does not detach from a freed
// dispatcher.
TranslationDispatcher::~TranslationDispatcher() {
    for (WindowTranslator* translator : translators_) translator->dispatcherGone();
}

void TranslationDispatcher::setActiveLanguage(int language) {
    // Any number outside 1..kLanguageCount, such as 0, falls back to Portuguese.
    language_ = language >= 1 && language <= kLanguageCount ? language : kPortuguese;
    ::zulka::ui::setActiveLanguage(language_);
    for (WindowTranslator* translator : translators_) translator->translate(language_);
    emit languageChanged(language_);
}

void TranslationDispatcher::attach(WindowTranslator* translator) {
    // Null and already attached translators are ignored. A new one is translated at once into the
    // current language.
    if (!translator || std::find(translators_.begin(), translators_.end(), translator) != translators_.end())
        return;
    translators_.push_back(translator);
    translator->translate(language_);
}

void TranslationDispatcher::detach(WindowTranslator* translator) { std::erase(translators_, translator); }

}  // namespace zulka::ui
