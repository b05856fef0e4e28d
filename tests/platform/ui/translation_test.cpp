// The dispatcher switches every attached window and the message boxes to one language.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>

#include <memory>

#include "platform/ui/language.h"
#include "platform/ui/translation_dispatcher.h"
#include "platform/ui/window_translator.h"

namespace zulka::ui {
namespace {

// Each Texts holds one string per language: Portuguese first, Spanish second, English third. The
// expectations below show this, since kEnglish makes the button read "&View".
const Texts kCaption{"Relatorio", "Reporte", "Report"};
const Texts kView{"&Visualiza", "&Ver", "&View"};
const Texts kViewHint{"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"};

// Members are built in declaration order, so window exists before the initializer list gives view
// and the translator to it. Moving window below them would hand them an unbuilt widget.
struct ReportWindow {
    explicit ReportWindow(TranslationDispatcher* dispatcher)
        : view(new QPushButton(&window)), translator(new WindowTranslator(&window, dispatcher)) {
        translator->addCaption(&window, kCaption);
        translator->addCaption(view, kView);
        translator->addHint(view, kViewHint);
        translator->addString("empty", {"Vazio", "Vacío", "Empty"});
    }
    QWidget window;
    QPushButton* view;
    WindowTranslator* translator;
};

class TranslationTest : public ::testing::Test {
protected:
    // Setting a dispatcher's language also changes the process-wide activeLanguage(), so each test
    // puts Portuguese back to fix the next test's starting language.
    void TearDown() override { setActiveLanguage(kPortuguese); }
};

TEST_F(TranslationTest, SwitchingTheLanguageRetitlesEveryAttachedWindow) {
    TranslationDispatcher siLangDispatcher_Main;
    ReportWindow first(&siLangDispatcher_Main);
    EXPECT_EQ(first.view->text(), "&Visualiza");
    EXPECT_EQ(first.window.windowTitle(), "Relatorio");

    siLangDispatcher_Main.setActiveLanguage(kEnglish);
    EXPECT_EQ(first.view->text(), "&View");
    EXPECT_EQ(first.view->toolTip(), "View the report on video");
    EXPECT_EQ(first.window.windowTitle(), "Report");
    EXPECT_EQ(first.translator->string("empty"), "Empty");
    EXPECT_EQ(activeLanguage(), kEnglish);

    ReportWindow later(&siLangDispatcher_Main);  // a window made afterwards starts in the language
    EXPECT_EQ(later.view->text(), "&View");

    siLangDispatcher_Main.setActiveLanguage(kSpanish);
    EXPECT_EQ(first.view->text(), "&Ver");
    EXPECT_EQ(later.window.windowTitle(), "Reporte");

    siLangDispatcher_Main.setActiveLanguage(kPortuguese);
    EXPECT_EQ(first.view->text(), "&Visualiza");
    EXPECT_EQ(later.view->toolTip(), "Exibir o relatório em vídeo");
}

TEST_F(TranslationTest, UnknownLanguagesSelectPortuguese) {
    const struct {
        const char* setting;
        int language;
    } cases[] = {{"", 1}, {"abc", 1}, {"2", 2}, {" 3 ", 3}, {"4", 1}, {"0", 1}, {"-2", 1}};
    for (const auto& c : cases) EXPECT_EQ(languageFromSetting(c.setting), c.language) << c.setting;

    TranslationDispatcher dispatcher;
    dispatcher.setActiveLanguage(kSpanish);
    // 7 is outside the known languages, so the dispatcher falls back to Portuguese rather than
    // keeping Spanish.
    dispatcher.setActiveLanguage(7);
    EXPECT_EQ(dispatcher.ActiveLanguage(), kPortuguese);
}

TEST_F(TranslationTest, WindowsAndTheDispatcherMayGoInAnyOrder) {
    auto dispatcher = std::make_unique<TranslationDispatcher>();
    auto window = std::make_unique<ReportWindow>(dispatcher.get());
    {
        ReportWindow shortLived(dispatcher.get());
    }
    dispatcher->setActiveLanguage(kEnglish);  // the freed window has left the dispatcher
    EXPECT_EQ(window->view->text(), "&View");
    // Here the dispatcher goes first, and the surviving window must neither notify it nor detach
    // from it afterwards.
    dispatcher.reset();
    window->translator->translate(kSpanish);  // no dispatcher to leave any more
    window.reset();
}

}  // namespace
}  // namespace zulka::ui
