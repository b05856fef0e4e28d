#pragma once

#include <QLineEdit>

#include <functional>

#include "platform/ui/guarded.h"

// The library's numeric input: a single-line edit that takes only a number with a fixed count of
// decimals. While focused it holds the plain fixed-point text (1234567,50); unfocused it paints
// the value with thousands separators (1.234.567,50) and its own alignment. A range, when set,
// keeps the focus until the value lies inside it.
//
// The value lives only in the text; the decimal separator is always the library's current one.
// Its events run under the guard, so a failing OnOutOfRange handler reaches the exception hook.
class TNumEdit : public zulka::ui::GuardedEvents<QLineEdit> {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(bool ShowSeparator READ ShowSeparator WRITE setShowSeparator)

public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit TNumEdit(QWidget* parent = nullptr);

    double Value() const;
    void setValue(double value);

    int Decimals() const { return FDecimals; }
    void setDecimals(int decimals);

    double MinValue() const { return FMinValue; }
    void setMinValue(double value) { FMinValue = value; }
    double MaxValue() const { return FMaxValue; }
    void setMaxValue(double value) { FMaxValue = value; }

    bool ShowSeparator() const { return FShowSeparator; }
    void setShowSeparator(bool show);

    // Left, right or centre; the text is aligned the same way while focused.
    Qt::Alignment Alignment() const { return FAlignment; }
    void setAlignment(Qt::Alignment alignment);

    // Called instead of the beep when the value is outside the range on leaving.
    void setOnOutOfRange(TNotifyEvent handler) { FOnOutOfRange = std::move(handler); }

    // The value read from a text: digits and the first decimal separator count, anything else is
    // skipped; a leading minus negates. Empty text and "-" read as 0.
    static double ParseText(const QString& text);

    // The text shown while unfocused.
    QString DisplayText() const;

signals:
    // OnEnter / OnExit: the focus arrived, or left with the value accepted.
    void entered();
    void exited();
    // OnKeyDown: every key before the control handles it.
    void keyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString FixedText(double value) const;
    bool WholeTextSelected() const;
    int Caret() const;
    bool InRange(double value) const;
    // The character-key rules; returns the character to type, or a null QChar when the key is spent.
    QChar FilterKey(QChar key);
    void Refuse(QChar& key);

    Qt::Alignment FAlignment = Qt::AlignRight;
    int FDecimals = 2;
    double FMaxValue = 0;
    double FMinValue = 0;
    bool FShowSeparator = true;
    TNotifyEvent FOnOutOfRange;
    bool FEntered = false;
    bool FSelectAfterClick = false;
    bool FRefocusing = false;
};
