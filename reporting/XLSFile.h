#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>

#include "platform/db/date_time.h"

// The spreadsheet writer of the report windows: an Excel 2007 workbook (.xlsx) whose first sheet
// takes typed cells (text, floating-point, integer, date-time shown as dd/mm/yyyy) and whose other
// sheets stay empty. It lives as a component of its window, so the sheets appended by one export
// are still there at the next.
//
// Cells go straight to the file being built, row by row, so a workbook of a million rows costs
// the memory of one row: a write to a row before the last one written is refused. Nothing lands
// under the workbook's name until Save has finished it.
class TXLSFile : public QObject {
public:
    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxColumns = 16384;
    static constexpr int kMaxTextLength = 32767;  // characters in one cell

    explicit TXLSFile(QObject* owner = nullptr);
    ~TXLSFile() override;

    // The sheets by name, in order; a new writer holds one empty sheet.
    const QStringList& SheetNames() const { return FSheetNames; }
    void AppendSheet();
    void SetSheetName(int index, const QString& name);
    // Forgets the cells and column widths of the first sheet (and a workbook begun and not saved).
    void ClearFirstSheet();

    QString FileName;

    // Cells of the first sheet, columns and rows counted from 0. Throws ExportError for a cell
    // beyond the sheet or a text longer than a cell holds.
    void WriteText(int column, int row, const QString& text);
    void WriteFloat(int column, int row, double value);
    void WriteInteger(int column, int row, std::int64_t value);
    void WriteDateTime(int column, int row, zulka::db::DateTime value);
    void WriteBlank(int column, int row);  // a null value: the cell stays empty
    // Width of a column of the first sheet, in characters (the sheet's default is 8.43).
    void SetColumnWidth(int column, double width);

    // Writes the workbook to FileName, replacing a file there, and clears the first sheet.
    // Throws ExportError; a failed save leaves whatever was under FileName as it was.
    void Save();

private:
    struct Building;
    Building& Begin();
    void Check(int column, int row);

    QStringList FSheetNames;
    std::map<int, double> FColumnWidths;
    std::unique_ptr<Building> FBuilding;
};
