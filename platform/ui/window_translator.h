#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <vector>

#include "platform/ui/language.h"

class QWidget;

namespace zulka::ui {

class TranslationDispatcher;

// The translator table of one window: the captions, hints and strings of its controls in the
// three languages. Attached to the dispatcher, it retitles the window whenever the language
// changes, and at once when attached. It lives as a child of its window.
class WindowTranslator : public QObject {
public:
    WindowTranslator(QWidget* window, TranslationDispatcher* dispatcher);
    ~WindowTranslator() override;

    // The caption of |target|: a window's title, a button's, label's, action's or group's text.
    void addCaption(QObject* target, const Texts& texts);
    // The tool tip (hint) of |target|.
    void addHint(QWidget* target, const Texts& texts);
    // A named string of the window, for texts it builds in code.
    void addString(const QString& name, const Texts& texts);
    QString string(const QString& name) const;

    int language() const { return language_; }
    void translate(int language);

    // Called by a dispatcher that is being freed.
    void dispatcherGone() { dispatcher_ = nullptr; }

private:
    enum class Kind { Caption, Hint };
    struct Entry {
        QPointer<QObject> target;
        Kind kind;
        Texts texts;
    };
    void apply(const Entry& entry) const;

    QPointer<TranslationDispatcher> dispatcher_;
    std::vector<Entry> entries_;
    std::map<QString, Texts> strings_;
    int language_ = kPortuguese;
};

}  // namespace zulka::ui
