// Message boxes speak the active language in their captions and buttons.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/language.h"
#include "platform/ui/message_box.h"
#include "tests/platform/ui/modal_closer.h"

namespace zulka::ui {
namespace {

struct ShownBox {
    QString caption;
    QString text;
    QStringList buttons;
};

// Opens the box, reads it, and answers by clicking the button captioned |answer| (Esc when empty).
template <class Open>
ShownBox showAndAnswer(const QString& answer, Open open, MessageButton& result) {
    ShownBox shown;
    zulka::test::actOnNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->objectName(), kMessageBoxName);
        shown.caption = box->windowTitle();
        shown.text = box->text();
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            shown.buttons << button->text();
            if (button->text() == answer) chosen = button;
        }
        if (chosen) chosen->click();
        else box->reject();
    });
    result = open();
    shown.buttons.sort();
    return shown;
}

class MessageBoxTest : public ::testing::Test {
protected:
    void TearDown() override { setActiveLanguage(kPortuguese); }
};

TEST_F(MessageBoxTest, CaptionsAndButtonsFollowTheActiveLanguage) {
    const struct {
        int language;
        const char* caption;
        const char* yes;
        const char* no;
    } cases[] = {
        {kPortuguese, "Warning", "&Yes", "&No"},
        {kSpanish, "Advertencia", "&Sí", "&No"},
        {kEnglish, "Warning", "&Yes", "&No"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        setActiveLanguage(c.language);
        MessageButton result{};
        const ShownBox shown = showAndAnswer(QString::fromUtf8(c.no), [] {
            return MessageDlg("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?",
                              MessageType::Warning, {MessageButton::Yes, MessageButton::No});
        }, result);
        EXPECT_EQ(shown.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(shown.text, "O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?");
        EXPECT_EQ(shown.buttons, QStringList({QString::fromUtf8(c.no), QString::fromUtf8(c.yes)}));
        EXPECT_EQ(result, MessageButton::No);
    }
}

TEST_F(MessageBoxTest, EveryCaptionAndButtonHasItsTextInEachLanguage) {
    EXPECT_EQ(messageCaption(MessageType::Information, kSpanish), "Información");
    EXPECT_EQ(messageCaption(MessageType::Confirmation, kSpanish), "Confirmar");
    EXPECT_EQ(messageCaption(MessageType::Error, kEnglish), "Error");
    EXPECT_EQ(buttonText(MessageButton::Cancel, kSpanish), "Cancelar");
    EXPECT_EQ(buttonText(MessageButton::Ignore, kSpanish), "&Pasar por alto");
    EXPECT_EQ(buttonText(MessageButton::YesToAll, kSpanish), "Sí &a todo");
    EXPECT_EQ(buttonText(MessageButton::NoToAll, kEnglish), "N&o to All");
    EXPECT_EQ(buttonText(MessageButton::Help, kSpanish), "&Ayudar");
    EXPECT_EQ(buttonText(MessageButton::Retry, kSpanish), "&Reintente");
}

TEST_F(MessageBoxTest, CustomCaptionAndClosingWithoutAnAnswer) {
    MessageButton result{};
    const ShownBox shown = showAndAnswer("&Yes", [] {
        return MessageDlgCaption(".:: Processo Concluído ::.", "Exportação concluída! \r\nDeseja visualizar a planilha?",
                                 MessageType::Confirmation, {MessageButton::Yes, MessageButton::No});
    }, result);
    EXPECT_EQ(shown.caption, ".:: Processo Concluído ::.");
    EXPECT_EQ(result, MessageButton::Yes);

    showAndAnswer("", [] { return MessageDlg("Não há dados", MessageType::Information, {MessageButton::OK}); },
                  result);
    EXPECT_EQ(result, MessageButton::OK);
    showAndAnswer("", [] {
        return MessageDlg("Sobrescrever?", MessageType::Warning, {MessageButton::Yes, MessageButton::No});
    }, result);
    EXPECT_EQ(result, MessageButton::No);
}

}  // namespace
}  // namespace zulka::ui
