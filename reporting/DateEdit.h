#pragma once
// A date edit of the report parameter windows: typed through the mask "dd/mm/yyyy", no time
// part, and allowed to stay empty. A date typed only in part, or one that does not exist, is
// refused when the focus leaves: the control keeps the focus and says what is wrong.
#include "platform/ui/guarded.h"

#include <QDate>
#include <QLineEdit>

class TDateEdit : public zulka::ui::GuardedEvents<QLineEdit> {
    Q_OBJECT

public:
    explicit TDateEdit(QWidget* parent = nullptr);

    // The date shown; a null date when the control is empty.
    QDate Date() const;
    void setDate(const QDate& date);  // a null date empties the control
    void Clear() { setDate(QDate()); }

    // The text as the user sees it: "dd/mm/yyyy", or empty when no digit is typed.
    QString Text() const;

    // True when the control is empty or holds a whole, existing date.
    bool Acceptable() const;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool FRefocusing = false;
};
