/*
 * Holds one window's translatable texts and applies the current language to them. Caption and hint
 * entries are applied when added and again on every translate call. Named strings are only stored,
 * and are looked up on demand. The constructor attaches to the dispatcher, which calls translate
 * straight away; the destructor detaches.
 */
#include "platform/ui/window_translator.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include "platform/ui/translation_dispatcher.h"

namespace zulka::ui {

WindowTranslator::WindowTranslator(QWidget* window, TranslationDispatcher* dispatcher)
    : QObject(window), dispatcher_(dispatcher) {
    if (dispatcher_) dispatcher_->attach(this);
}

WindowTranslator::~WindowTranslator() {
    if (dispatcher_) dispatcher_->detach(this);
}

void WindowTranslator::addCaption(QObject* target, const Texts& texts) {
    entries_.push_back({target, Kind::Caption, texts});
    // The entry is applied at once in the current language. That is the dispatcher's language,
    // because attaching in the constructor has already called translate.
    apply(entries_.back());
}

void WindowTranslator::addHint(QWidget* target, const Texts& texts) {
    entries_.push_back({target, Kind::Hint, texts});
    apply(entries_.back());
}

// A name added again replaces its earlier texts.
void WindowTranslator::addString(const QString& name, const Texts& texts) { strings_[name] = texts; }

QString WindowTranslator::string(const QString& name) const {
    const auto found = strings_.find(name);
    // An unknown name yields an empty string.
    return found == strings_.end() ? QString() : found->second.in(language_);
}

void WindowTranslator::translate(int language) {
    language_ = language;
    for (const auto& entry : entries_) apply(entry);
}

void WindowTranslator::apply(const Entry& entry) const {
    QObject* target = entry.target;
    // The QPointer becomes null once the target is destroyed, so dead controls are skipped.
    if (!target) return;
    const QString& text = entry.texts.in(language_);
    if (entry.kind == Kind::Hint) {
        // The cast holds because addHint accepts only widgets.
        static_cast<QWidget*>(target)->setToolTip(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(target)) {
        button->setText(text);
    } else if (auto* action = qobject_cast<QAction*>(target)) {
        action->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(target)) {
        label->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(target)) {
        group->setTitle(text);
    } else if (auto* widget = qobject_cast<QWidget*>(target); widget && widget->isWindow()) {
        widget->setWindowTitle(text);
    } else {
        target->setProperty("text", text);
    }
}

}  // namespace zulka::ui
