#pragma once

#include <QObject>

#include <vector>

namespace zulka::ui {

class WindowTranslator;

// Switches every attached window translator, and the library's message boxes, to one language
// (1 Portuguese, 2 Spanish, 3 English). A data module holds the library's one instance; windows
// attach their translators to it when they are created and leave when they are freed.
class TranslationDispatcher : public QObject {
    Q_OBJECT

public:
    explicit TranslationDispatcher(QObject* parent = nullptr);
    ~TranslationDispatcher() override;

    int ActiveLanguage() const { return language_; }
    // An unknown language number selects Portuguese.
    void setActiveLanguage(int language);

    void attach(WindowTranslator* translator);
    void detach(WindowTranslator* translator);

signals:
    void languageChanged(int language);

private:
    int language_;
    std::vector<WindowTranslator*> translators_;  // each leaves in its destructor
};

}  // namespace zulka::ui
