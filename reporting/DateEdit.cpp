/*
 * Wraps a masked line edit for day/month/year dates that may stay empty, and refuses an incomplete
 * or nonexistent date when the user really leaves it: the edit keeps the focus, selects its text
 * and reports what was typed.
 */
#include "reporting/DateEdit.h"

#include "platform/ui/message_box.h"

#include <QFocusEvent>
#include <QTimer>

namespace {

const QString kFormat = QStringLiteral("dd/MM/yyyy");

bool hasDigits(const QString& text) {
    for (const QChar c : text)
        if (c.isDigit()) return true;
    return false;
}

}  // namespace

TDateEdit::TDateEdit(QWidget* parent) : GuardedEvents(parent) {
    setInputMask(QStringLiteral("99/99/9999;_"));
    setText(QString());
}

QDate TDateEdit::Date() const { return QDate::fromString(displayText(), kFormat); }

void TDateEdit::setDate(const QDate& date) { setText(date.isValid() ? date.toString(kFormat) : QString()); }

// The mask keeps its separators and blanks on screen, so an untouched box still shows text; only a
// digit means something was typed.
QString TDateEdit::Text() const { return hasDigits(displayText()) ? displayText() : QString(); }

bool TDateEdit::Acceptable() const { return Text().isEmpty() || Date().isValid(); }

void TDateEdit::focusOutEvent(QFocusEvent* event) {
    // Switching windows or opening a popup is not leaving the control.
    const bool leaves = event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason &&
                        isVisible() && !FRefocusing;
    if (!leaves || Acceptable()) {
        if (Text().isEmpty()) setText(QString());
        QLineEdit::focusOutEvent(event);
        return;
    }
    // The flag makes any focus-out that setFocus may cause count as not leaving, so that focus-out
    // is not refused a second time.
    FRefocusing = true;
    setFocus(Qt::OtherFocusReason);
    FRefocusing = false;
    selectAll();
    // Told after the focus change has settled, so the box does not interrupt it.
    const QString typed = displayText();
    QTimer::singleShot(0, this, [typed] {
        zulka::ui::MessageDlg(QStringLiteral("'%1' não é uma data válida.\r\nInforme a data no formato dd/mm/aaaa.").arg(typed),
                              zulka::ui::MessageType::Error, {zulka::ui::MessageButton::OK});
    });
}
