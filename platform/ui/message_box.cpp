/*
 * Builds the library's modal message boxes from a type, a text and a list of answers, taking
 * captions and button texts from fixed tables that hold one text per language. MessageDlg looks up
 * the caption for the active language and hands over to MessageDlgCaption. That function first
 * settles which answer closing the box gives. Without a widget application it returns that answer
 * at once; otherwise it builds a QMessageBox, maps each pushed button back to its answer and runs
 * the box modally.
 */
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <map>

#include "platform/ui/language.h"

namespace zulka::ui {

namespace {

// The table is built on the first call and kept. at() throws for a key that is not in it, and
// every enumerator has an entry.
const Texts& captionTexts(MessageType type) {
    static const std::map<MessageType, Texts> captions{
        {MessageType::Warning, {"Warning", "Advertencia", "Warning"}},
        {MessageType::Error, {"Error", "Error", "Error"}},
        {MessageType::Information, {"Information", "Información", "Information"}},
        {MessageType::Confirmation, {"Confirm", "Confirmar", "Confirm"}},
    };
    return captions.at(type);
}

const Texts& buttonTexts(MessageButton button) {
    static const std::map<MessageButton, Texts> buttons{
        {MessageButton::Yes, {"&Yes", "&Sí", "&Yes"}},
        {MessageButton::No, {"&No", "&No", "&No"}},
        {MessageButton::OK, {"OK", "OK", "OK"}},
        {MessageButton::Cancel, {"Cancel", "Cancelar", "Cancel"}},
        {MessageButton::Abort, {"&Abort", "&Abortar", "&Abort"}},
        {MessageButton::Retry, {"&Retry", "&Reintente", "&Retry"}},
        {MessageButton::Ignore, {"&Ignore", "&Pasar por alto", "&Ignore"}},
        {MessageButton::All, {"&All", "&Todo", "&All"}},
        {MessageButton::NoToAll, {"N&o to All", "N&o a todo", "N&o to All"}},
        {MessageButton::YesToAll, {"Yes to &All", "Sí &a todo", "Yes to &All"}},
        {MessageButton::Help, {"&Help", "&Ayudar", "&Help"}},
    };
    return buttons.at(button);
}

// A value outside the four enumerators falls out of the switch and gets no icon.
QMessageBox::Icon iconOf(MessageType type) {
    switch (type) {
        case MessageType::Warning: return QMessageBox::Warning;
        case MessageType::Error: return QMessageBox::Critical;
        case MessageType::Information: return QMessageBox::Information;
        case MessageType::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The role decides where Qt places each button. Retry, Ignore and OK reach the default branch, so
// they count as accepting answers.
QMessageBox::ButtonRole roleOf(MessageButton button) {
    switch (button) {
        case MessageButton::Yes:
        case MessageButton::YesToAll:
        case MessageButton::All: return QMessageBox::YesRole;
        case MessageButton::No:
        case MessageButton::NoToAll: return QMessageBox::NoRole;
        case MessageButton::Cancel:
        case MessageButton::Abort: return QMessageBox::RejectRole;
        case MessageButton::Help: return QMessageBox::HelpRole;
        default: return QMessageBox::AcceptRole;
    }
}

// Cancel wins over No, and No wins over OK; otherwise the first button is used. For example, {Yes,
// No, Cancel} gives Cancel, {Yes, No} gives No, and {Retry, Abort} gives Retry.
MessageButton closingAnswer(const QList<MessageButton>& buttons) {
    for (const auto answer : {MessageButton::Cancel, MessageButton::No, MessageButton::OK})
        if (buttons.contains(answer)) return answer;
    return buttons.isEmpty() ? MessageButton::OK : buttons.front();
}

}  // namespace

QString messageCaption(MessageType type, int language) { return captionTexts(type).in(language); }

QString buttonText(MessageButton button, int language) { return buttonTexts(button).in(language); }

MessageButton MessageDlg(const QString& text, MessageType type, const QList<MessageButton>& buttons) {
    return MessageDlgCaption(messageCaption(type, activeLanguage()), text, type, buttons);
}

MessageButton MessageDlgCaption(const QString& caption, const QString& text, MessageType type,
                                const QList<MessageButton>& buttons) {
    // An empty list shows a single OK, so the box always has a button to press.
    const QList<MessageButton> shown = buttons.isEmpty() ? QList{MessageButton::OK} : buttons;
    const MessageButton closed = closingAnswer(shown);
    // qobject_cast yields null both with no application at all and with a non-widget one, so
    // neither shows a box. The text is logged and the closing answer comes back as if the box had
    // been dismissed.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        qWarning("zulka: no widgets to show \"%s\"", qPrintable(text));
        return closed;
    }

    // Works on a copy, so the caller's text keeps its "\r\n". The parent is whichever window is
    // active, which may be none.
    QMessageBox box(iconOf(type), caption, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                    QMessageBox::NoButton, QApplication::activeWindow());
    box.setObjectName(kMessageBoxName);
    std::map<QAbstractButton*, MessageButton> answers;
    for (const MessageButton button : shown) {
        // A value listed twice gets two buttons, both mapped to the same answer. The default and
        // escape settings then land on the later of the two.
        QPushButton* pushButton = box.addButton(buttonText(button, activeLanguage()), roleOf(button));
        answers[pushButton] = button;
        if (button == shown.front()) box.setDefaultButton(pushButton);
        if (button == closed) box.setEscapeButton(pushButton);
    }
    box.exec();
    // When the clicked button is not one of those added here, for example null, the closing answer
    // is returned.
    const auto answer = answers.find(box.clickedButton());
    return answer == answers.end() ? closed : answer->second;
}

}  // namespace zulka::ui
