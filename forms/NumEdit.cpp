#include "forms/NumEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

#include "platform/format/number_format.h"
#include "platform/ui/beep.h"

namespace {

QChar decimalSeparator() { return zulka::format::Separators::current().decimal; }

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

const QChar kBackspace(8);
const QChar kMinus(QLatin1Char('-'));

// A chord a keyboard sends as a control character (Ctrl+A as 1, Ctrl+Z as 26): the line edit
// would select, undo or redo with it. Only copy, cut and paste pass; the others are refused.
bool isControlCharacter(const QKeyEvent& event) {
    return event.text().size() == 1 && event.text().front().unicode() < 0x20;
}

// Keys that move between controls or close windows are never typed into the number.
bool isCharacterKey(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            return false;
        case Qt::Key_Backspace:
            return true;
        default:
            return event.text().size() == 1 && (event.text().front().isPrint() || isControlCharacter(event));
    }
}

}  // namespace

TNumEdit::TNumEdit(QWidget* parent) : GuardedEvents(parent) {
    QLineEdit::setAlignment(FAlignment | Qt::AlignVCenter);
}

double TNumEdit::ParseText(const QString& text) {
    const QChar separator = decimalSeparator();
    QString digits = QStringLiteral("0");
    bool separatorSeen = false;
    for (const QChar c : text) {
        if (isAsciiDigit(c)) {
            digits += c;
        } else if (c == separator && !separatorSeen) {
            digits += QLatin1Char('.');
            separatorSeen = true;
        }
    }
    const double magnitude = digits.toDouble();
    return digits != QStringLiteral("0") && text.startsWith(kMinus) ? -magnitude : magnitude;
}

double TNumEdit::Value() const { return ParseText(text()); }

QString TNumEdit::FixedText(double value) const { return zulka::format::fixed(value, FDecimals); }

QString TNumEdit::DisplayText() const {
    const double value = Value();
    return FShowSeparator ? zulka::format::number(value, FDecimals) : FixedText(value);
}

void TNumEdit::setValue(double value) {
    setText(FixedText(value));
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals) {
    const double value = Value();
    FDecimals = std::clamp(decimals, 0, 255);
    setText(FixedText(value));
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::setShowSeparator(bool show) {
    if (show == FShowSeparator) return;
    FShowSeparator = show;
    update();
}

void TNumEdit::setAlignment(Qt::Alignment alignment) {
    alignment &= Qt::AlignHorizontal_Mask;
    if (alignment == FAlignment) return;
    FAlignment = alignment;
    QLineEdit::setAlignment(FAlignment | Qt::AlignVCenter);
    if (hasFocus()) selectAll();
    update();
}

bool TNumEdit::WholeTextSelected() const { return selectedText().size() == text().size(); }

int TNumEdit::Caret() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

bool TNumEdit::InRange(double value) const {
    if (FMinValue == 0 && FMaxValue == 0) return true;
    return FMinValue <= value && value <= FMaxValue;
}

void TNumEdit::Refuse(QChar& key) {
    zulka::ui::beep();
    key = QChar();
}

QChar TNumEdit::FilterKey(QChar key) {
    const QChar separator = decimalSeparator();
    if (key == QLatin1Char(',') || key == QLatin1Char('.')) key = separator;
    const bool accepted = isAsciiDigit(key) || key == kMinus || key == QLatin1Char(',') ||
                          key == QLatin1Char('.') || key == kBackspace;
    // Nothing may be typed in front of the minus sign.
    if (!accepted || (Value() < 0 && Caret() == 0 && !hasSelectedText() && key != kMinus) ||
        (key == separator && FDecimals == 0)) {
        Refuse(key);
        return key;
    }

    if (key == kMinus) {
        // Over a whole selection (or into an empty box) the minus is typed; anywhere else it flips
        // the sign and the caret stays beside the digit it was at.
        if (WholeTextSelected()) return key;
        const int caret = Caret();
        const auto oldLength = text().size();
        const double value = Value();
        QString flipped = text();
        if (value > 0) flipped.prepend(kMinus);
        else if (value < 0) flipped.remove(0, 1);
        setText(flipped);
        setCursorPosition(caret + static_cast<int>(flipped.size() - oldLength));
        return QChar();
    }

    if (key == separator) {
        // A second separator only moves the caret to the first; a new one never has more than
        // Decimals digits after it.
        const QString current = text();
        const auto existing = current.indexOf(separator);
        if (existing >= 0 && !WholeTextSelected()) {
            setCursorPosition(static_cast<int>(existing) + 1);
            return QChar();
        }
        const int caret = Caret();
        if (!WholeTextSelected() && caret + FDecimals < current.size()) {
            setText(current.left(caret + FDecimals));
            setCursorPosition(caret);
        }
    }

    // A full decimal part: a digit typed inside it replaces the last decimal; at the end it beeps.
    const QString current = text();
    const auto separatorIndex = current.indexOf(separator);
    if (separatorIndex >= 0 && key != kBackspace && !hasSelectedText()) {
        const int caret = cursorPosition();
        const auto length = current.size();
        if (caret > separatorIndex && length - separatorIndex - 1 >= FDecimals) {
            if (caret < length) {
                setText(current.left(length - 1));
                setCursorPosition(caret);
            } else {
                Refuse(key);
            }
        }
    }
    return key;
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    emit keyDown(event->key(), event->modifiers());
    if (isReadOnly() || event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste) ||
        event->matches(QKeySequence::Cut) || !isCharacterKey(*event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    const bool controlChord = event->modifiers() & Qt::ControlModifier && !(event->modifiers() & Qt::AltModifier);
    QChar key = event->key() == Qt::Key_Backspace ? kBackspace : event->text().front();
    if (controlChord) {
        Refuse(key);
        return;
    }
    key = FilterKey(key);
    if (key.isNull()) return;
    if (key == kBackspace) QLineEdit::keyPressEvent(event);
    else insert(QString(key));
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    setText(FixedText(Value()));
    QLineEdit::focusInEvent(event);
    const bool returning = FRefocusing || FEntered;
    FEntered = true;
    FSelectAfterClick = event->reason() == Qt::MouseFocusReason;
    if (!returning) emit entered();
    selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    // Switching windows or opening a popup leaves the control focused within its window.
    const bool leavesControl = event->reason() != Qt::ActiveWindowFocusReason &&
                               event->reason() != Qt::PopupFocusReason && isVisible();
    if (!FEntered || !leavesControl) {
        QLineEdit::focusOutEvent(event);
        update();
        return;
    }
    if (!InRange(Value())) {
        if (FOnOutOfRange) FOnOutOfRange(this);
        else zulka::ui::beep();
        selectAll();
        FRefocusing = true;
        setFocus(Qt::OtherFocusReason);
        FRefocusing = false;
        selectAll();
        return;
    }
    FEntered = false;
    QLineEdit::focusOutEvent(event);
    update();
    emit exited();
}

// A window that closes leaves its control without an exit check; shown again, the control is
// entered anew (its entering handler runs again).
void TNumEdit::hideEvent(QHideEvent* event) {
    FEntered = false;
    QLineEdit::hideEvent(event);
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (FSelectAfterClick && event->button() == Qt::LeftButton) selectAll();
    FSelectAfterClick = false;
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());

    const QString shown = DisplayText();
    constexpr int kMargin = 2;  // the edit's own horizontal text margin
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(shown);
    int x = area.x() + kMargin;
    if (FAlignment & Qt::AlignRight) x = area.x() + area.width() - width - kMargin - 1;
    else if (FAlignment & Qt::AlignHCenter) x = area.x() + (area.width() - width) / 2;
    const int baseline = area.y() + (area.height() - metrics.height()) / 2 + metrics.ascent();

    painter.setClipRect(area);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(x, baseline, shown);
}
