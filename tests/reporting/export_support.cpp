/*
 * Answers message boxes from a 10 ms polling timer and reads workbooks back through an external
 * Python reader as JSON. BoxAnswers keeps its progress in a heap State shared with the timer's
 * lambda, so polling goes on while the code under test blocks in a box and may outlive the
 * BoxAnswers. Problems become gtest failures, not exceptions.
 */
#include "export_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTimer>

namespace zulka::test {

// Whichever of the timer's finish and the destructor runs second deletes the State; the first only
// clears alive.
struct BoxAnswers::State {
    QStringList buttons;
    QList<SeenBox> seen;
    QPointer<QWidget> answered;
    QElapsedTimer clock;
    int timeoutMs = 0;
    bool alive = true;  // the BoxAnswers is still there
};

BoxAnswers::BoxAnswers(QStringList buttons, int timeoutMs) : state_(new State) {
    state_->buttons = std::move(buttons);
    state_->timeoutMs = timeoutMs;
    state_->clock.start();
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, state = state_] {
        const auto finish = [&] {
            timer->stop();
            timer->deleteLater();
            if (!state->alive) delete state;
            else state->alive = false;
        };
        if (state->buttons.isEmpty()) return finish();
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Skipping the box already answered stops it being answered twice while it is still the
        // active modal after its click. Modal widgets that are not a QMessageBox are left until
        // the timeout.
        if (box && box != state->answered.data()) {
            state->seen.append({box->windowTitle(), box->text()});
            const QString wanted = state->buttons.takeFirst();
            QAbstractButton* button = nullptr;
            // When two buttons have the same text, the last one wins.
            for (QAbstractButton* b : box->buttons())
                if (b->text() == wanted) button = b;
            state->answered = box;
            // Each box gets its own timeoutMs, counted from the previous answer.
            state->clock.restart();
            if (button) button->click();
            else {
                ADD_FAILURE() << "no button " << wanted.toStdString() << " in the box " << box->text().toStdString();
                box->close();
            }
            return;
        }
        // Clearing the buttons keeps the destructor from reporting the same missing boxes again.
        if (state->clock.elapsed() > state->timeoutMs) {
            ADD_FAILURE() << "no message box came to answer " << state->buttons.join(',').toStdString();
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            state->buttons.clear();
            finish();
        }
    });
    timer->start(10);
}

BoxAnswers::~BoxAnswers() {
    if (!state_->alive) {
        delete state_;  // the timer has stopped
        return;
    }
    // Clearing the list makes the timer's next tick reach finish, which deletes the State because
    // alive is false by then.
    if (!state_->buttons.isEmpty()) {
        ADD_FAILURE() << "boxes never came to answer " << state_->buttons.join(',').toStdString();
        state_->buttons.clear();
    }
    state_->alive = false;  // the timer frees the state when it stops
}

const QList<SeenBox>& BoxAnswers::Seen() const { return state_->seen; }

bool BoxAnswers::AllAnswered() const { return state_->buttons.isEmpty(); }

// Waits up to 30 s. A timeout or non-zero exit adds a failure with the reader's stderr and returns
// an empty object, as does output that is not a JSON object.
QJsonObject readWorkbook(const QString& path) {
    QProcess reader;
    // Debian's own interpreter, which has python3-openpyxl, whatever else is first on PATH.
    reader.start(QStringLiteral(ZULKA_SYSTEM_PYTHON),
                 {QStringLiteral(ZULKA_WORKBOOK_READER), path});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) {
        ADD_FAILURE() << "openpyxl could not read " << path.toStdString() << ": "
                      << reader.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

QJsonObject cellAt(const QJsonObject& workbook, const QString& sheet, int row, int column) {
    // A missing sheet or cell yields an empty object; the scan is linear over that sheet's cells.
    for (const QJsonValue cell : workbook[QStringLiteral("cells")][sheet].toArray()) {
        const QJsonObject c = cell.toObject();
        if (c[QStringLiteral("row")].toInt() == row && c[QStringLiteral("column")].toInt() == column) return c;
    }
    return {};
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // An unreadable file returns empty bytes, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) ADD_FAILURE() << "cannot write " << path.toStdString();
}

QStringList filesIn(const QString& folder) {
    // Sorted by name, with dot entries left out.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace zulka::test
