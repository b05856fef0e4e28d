/*
 * Builds the shared test data and the helpers that drive modal dialogs from outside their event
 * loop. SearchDatabase creates the schema and rows and hands the connection to the "Data_Base"
 * component, while HookMessages and MessageBoxes record what the code under test would show, for
 * as long as they live. A modal exec blocks the test until the dialog closes, so whenShown and
 * MessageBoxes poll every 10 ms with timers and must be set up before the call that shows the
 * dialog.
 */
#include "tests/forms/search_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace zulka::test {

// Names carry a quote, accents, % and _, a backslash and comment markers; code 12 has a
// 10000-character name, and codes 4, 6 and 11 have ativo 0.
SearchDatabase::SearchDatabase() : database_("search dialogs"), connection_(database_.connect()) {
    execute(connection_.get(), R"sql(
        CREATE SCHEMA zulka_ven;
        CREATE TABLE zulka_ven.cliente (
            codigo numeric(6) PRIMARY KEY, nome varchar(10050), cidade varchar(40), ativo numeric(1),
            cadastro timestamp(0));
        INSERT INTO zulka_ven.cliente VALUES
            (1, 'O''Brien Carnes', 'Cork', 1, '2026-01-05'),
            (2, 'OBrien Frios', 'Dublin', 1, '2026-01-06'),
            (3, 'Açougue São João', 'Santos', 1, '2026-02-01'),
            (4, 'ação direta', 'Bagé', 0, '2026-02-02'),
            (5, '100% Bovino', 'Pelotas', 1, '2026-03-01'),
            (6, '1000 Bovinos', 'Pelotas', 0, '2026-03-02'),
            (7, 'frigo_sul', 'Rio Grande', 1, '2026-03-03'),
            (8, 'frigoXsul', 'Rio Grande', 1, '2026-03-04'),
            (9, 'C:\dados\carnes', 'Canoas', 1, '2026-04-01'),
            (10, 'traço -- comentário', 'Lages', 1, '2026-04-02'),
            (11, 'barra /* nota */', 'Lages', 0, '2026-04-03'),
            (12, repeat('z', 10000), 'Longe', 1, '2026-05-01');
    )sql");
    // Adopted only after the rows exist, so the component sees the finished tables.
    component_.adopt(connection_.get());
}

// Releases the component in the destructor body, before connection_ and database_ are destroyed in
// reverse member order.
SearchDatabase::~SearchDatabase() { component_.release(); }

HookMessages::HookMessages() {
    // The previous hook is kept and put back by the destructor, so nested recorders restore in
    // reverse order.
    previous_ = zulka::ui::setExceptionHook(
        [this](QObject*, const std::exception& e) { messages << QString::fromUtf8(e.what()); });
}

HookMessages::~HookMessages() { zulka::ui::setExceptionHook(previous_); }

// The timer has no parent, hence the explicit delete in the destructor.
MessageBoxes::MessageBoxes() : timer_(new QTimer) {
    timer_->setInterval(10);
    QObject::connect(timer_, &QTimer::timeout, [this] {
        // Acts only when a QMessageBox is the active modal widget; other ticks do nothing, and
        // done(0) ends that box's own loop.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        texts << box->text();
        box->done(0);
    });
    timer_->start();
}

MessageBoxes::~MessageBoxes() { delete timer_; }

void whenShown(QDialog* dialog, std::function<void()> script, bool* ran) {
    // Parented to the dialog, so it dies with it even if it never fires; the shared QElapsedTimer
    // is captured by copy.
    auto* timer = new QTimer(dialog);
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, dialog, [=] {
        if (dialog->isVisible() && !dialog->isActiveWindow()) dialog->activateWindow();
        // Keys reach the dialog's own handling only once it is the active window.
        if (dialog->isVisible() && QApplication::activeModalWidget() == dialog && dialog->isActiveWindow()) {
            timer->stop();
            timer->deleteLater();
            script();
            if (ran) *ran = true;
            // Rejecting a dialog still open ends its exec, so the call that showed it returns.
            if (dialog->isVisible()) dialog->reject();
        } else if (waited->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the dialog never showed";
            dialog->reject();
        }
    });
    timer->start();
}

void typeInto(QWidget* box, const QString& text) {
    // Text over 200 characters or holding a surrogate or NUL is inserted whole, and only into a
    // QLineEdit; any other widget gets nothing.
    const bool typeable = text.size() <= 200 && std::none_of(text.begin(), text.end(), [](QChar c) {
                              return c.isSurrogate() || c.isNull();
                          });
    if (!typeable) {
        if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->insert(text);
        return;
    }
    for (const QChar c : text) {
        // ASCII goes through keyClick; other characters are sent as a key event with Key_unknown
        // carrying the character as its text.
        if (c.unicode() < 128)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void doubleClick(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
}

void clickTitle(QTableView* grid, int column) {
    QHeaderView* header = grid->horizontalHeader();
    // The centre of the column's header section, in the header viewport's coordinates.
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
}

QString lineStartingWith(const QStringList& lines, const QString& start) {
    for (const QString& line : lines)
        if (line.startsWith(start)) return line;
    // Returns the first line with that start, or an empty string when none has it.
    return {};
}

}  // namespace zulka::test
