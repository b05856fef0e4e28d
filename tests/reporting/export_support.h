#pragma once
// What the export tests share: answering the message boxes an export shows, reading a written
// workbook back with an independent reader, and a folder for the files of one test.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zulka::test {

// A message box as the user saw it.
struct SeenBox {
    QString caption;
    QString text;
};

// Answers the next message boxes, in order, by clicking the button with the given text ("&Yes",
// "&No", "OK"); every box seen is recorded. A box that does not come within |timeoutMs| is a
// failure, and whatever is modal then is closed so the test ends instead of hanging.
class BoxAnswers {
public:
    explicit BoxAnswers(QStringList buttons, int timeoutMs = 10000);
    ~BoxAnswers();
    BoxAnswers(const BoxAnswers&) = delete;
    BoxAnswers& operator=(const BoxAnswers&) = delete;

    const QList<SeenBox>& Seen() const;
    bool AllAnswered() const;

private:
    struct State;
    State* state_;  // owned by its timer, which outlives a test that returns before the last box
};

// The workbook as openpyxl reads it: "sheets" (names in order), "cells" (per sheet, each cell
// with row and column from 1, openpyxl's type letter, value, Python type and number format) and
// "widths" (custom column widths per sheet).
QJsonObject readWorkbook(const QString& path);

// The cell at (row, column), both from 1, of |sheet| in a read workbook; empty when not stored.
QJsonObject cellAt(const QJsonObject& workbook, const QString& sheet, int row, int column);

QByteArray fileBytes(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);
// The names in |folder| other than . and .., hidden ones included.
QStringList filesIn(const QString& folder);

}  // namespace zulka::test
