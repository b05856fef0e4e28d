#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTimer>

class QTableView;
#include <functional>
#include <memory>
#include <ostream>

#include "platform/db/database.h"
#include "platform/ui/exception_hook.h"
#include "tests/support/test_database.h"

// Readable failure messages for Qt's strings.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << "{ ";
    for (const QString& text : list) *out << '"' << text.toStdString() << "\" ";
    *out << '}';
}

namespace zulka::test {

// A database with the tables the search dialog tests search in, bound to "Data_Base" as after the
// host handed its session over, and the exception hook recording what it would show.
class SearchDatabase {
public:
    SearchDatabase();
    ~SearchDatabase();

    PGconn* connection() const { return connection_.get(); }

private:
    TestDatabase database_;
    PgConnection connection_;
    zulka::db::Database component_{"Data_Base"};
};

// Messages that reached the exception hook while it lives.
class HookMessages {
public:
    HookMessages();
    ~HookMessages();
    QStringList messages;

private:
    zulka::ui::ExceptionHook previous_;
};

// While alive, answers every message box that opens, as the user would with its first button,
// and notes its text.
class MessageBoxes {
public:
    MessageBoxes();
    ~MessageBoxes();
    QStringList texts;

private:
    QTimer* timer_;
};

// Runs |script| inside the modal loop of |dialog| once it is shown, then makes sure the loop ends:
// when the script leaves the dialog open, the dialog is cancelled. A dialog that never shows
// fails the test instead of hanging. Returns whether the script ran.
void whenShown(QDialog* dialog, std::function<void()> script, bool* ran = nullptr);

// Types |text| into |box| key by key; a long text or one that no keyboard can type (a lone
// surrogate) is pasted in as a whole.
void typeInto(QWidget* box, const QString& text);

// A double click as the window system delivers it: a click, then the double click.
void doubleClick(QWidget* widget, QPoint at);

// Clicks the title of |column| of |grid| with the mouse.
void clickTitle(QTableView* grid, int column);

// The line of the grid's statement whose text starts with |start|; empty when none.
QString lineStartingWith(const QStringList& lines, const QString& start);

}  // namespace zulka::test
