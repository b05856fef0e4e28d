/*
 * Writes .xlsx workbooks through libxlsxwriter in its constant-memory mode. Sheet names are
 * collected until the first cell is written; Check then calls Begin, which opens the workbook on
 * an AtomicFile's temporary path and adds every sheet, and from that point the names are frozen.
 * Each write checks bounds and row order, then passes the cell to the first sheet. Save applies
 * the stored column widths, closes the workbook and commits the temporary file over FileName.
 * Whether the save succeeds or fails, it then drops the Building and the widths, so the next
 * export starts empty. Library failures become ExportError.
 */
#include "reporting/XLSFile.h"

#include "platform/format/number_format.h"
#include "platform/report/atomic_file.h"
#include "reporting/ExportError.h"

#include <xlsxwriter.h>

#include <QDir>

#include <cmath>

namespace {

// Integers beyond this lose digits as the spreadsheet's numbers (doubles); they go as text.
constexpr std::int64_t kLargestExactInteger = std::int64_t{1} << 53;

// For example, sheetName(2) is "Planilha2".
QString sheetName(int number) { return QStringLiteral("Planilha%1").arg(number); }

// The message joins the caller's text and the library's description of the error code.
void require(lxw_error error, const QString& what) {
    if (error != LXW_NO_ERROR)
        throw ExportError(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(lxw_strerror(error))));
}

}  // namespace

// The workbook being written: libxlsxwriter's objects over the temporary file of the target.
struct TXLSFile::Building {
    zulka::report::AtomicFile file;
    std::unique_ptr<lxw_workbook, decltype(&lxw_workbook_free)> workbook{nullptr, &lxw_workbook_free};
    lxw_worksheet* sheet = nullptr;
    lxw_format* date = nullptr;
    int lastRow = 0;

    Building(const QString& target, const QStringList& sheetNames) : file(target) {
        lxw_workbook_options options{};
        // In this mode, rows go to disk as soon as a later row is started, which is why Check
        // refuses a write to an earlier row.
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;  // large workbooks beyond 4 GB of XML
        // The temporary path is converted to the file system's encoding for the C library.
        workbook.reset(workbook_new_opt(QFile::encodeName(file.temporaryPath()).constData(), &options));
        if (!workbook) throw ExportError(QStringLiteral("Não foi possível iniciar a planilha."));
        for (const QString& name : sheetNames) {
            lxw_worksheet* added = workbook_add_worksheet(workbook.get(), name.toUtf8().constData());
            if (!added) throw ExportError(QStringLiteral("Nome de planilha inválido: \"%1\".").arg(name));
            // Only the first sheet added receives cells; the others stay empty.
            if (!sheet) sheet = added;
        }
        // One date format is shared by every date cell of the workbook.
        date = workbook_add_format(workbook.get());
        format_set_num_format(date, "dd/mm/yyyy");
    }

    // Writes the file and puts it in the target's place.
    void Finish() {
        // workbook_close frees the workbook, also when it fails.
        require(workbook_close(workbook.release()), QStringLiteral("Não foi possível gravar a planilha \"%1\"")
                                                        .arg(QDir::toNativeSeparators(file.target())));
        // The commit runs only after a successful close, because a failed close throws first and
        // the target is left as it was.
        file.commit();
    }
};

TXLSFile::TXLSFile(QObject* owner) : QObject(owner), FSheetNames{sheetName(1)} {}

TXLSFile::~TXLSFile() = default;

void TXLSFile::AppendSheet() {
    // std::logic_error marks a wrong order of calls by the program; ExportError is kept for
    // problems the user can act on.
    if (FBuilding) throw std::logic_error("sheets are added before the first cell is written");
    FSheetNames << sheetName(static_cast<int>(FSheetNames.size()) + 1);
}

void TXLSFile::SetSheetName(int index, const QString& name) {
    if (FBuilding) throw std::logic_error("sheets are named before the first cell is written");
    FSheetNames[index] = name;
}

void TXLSFile::ClearFirstSheet() {
    FBuilding.reset();
    FColumnWidths.clear();
}

TXLSFile::Building& TXLSFile::Begin() {
    // The first call fixes the sheet names and the file name for this workbook.
    if (!FBuilding) FBuilding = std::make_unique<Building>(FileName, FSheetNames);
    return *FBuilding;
}

void TXLSFile::Check(int column, int row) {
    // The bounds are checked before Begin, so a first cell out of range never starts a workbook.
    if (row < 0 || row >= kMaxRows)
        throw ExportError(QStringLiteral("A planilha comporta no máximo %1 linhas.").arg(kMaxRows));
    if (column < 0 || column >= kMaxColumns)
        throw ExportError(QStringLiteral("A planilha comporta no máximo %1 colunas.").arg(kMaxColumns));
    Building& building = Begin();
    // Writing to the same row again is allowed. For example, after row 5, another cell on row 5
    // passes but row 4 throws. lastRow starts at 0, so the first row can be any row.
    if (row < building.lastRow) throw std::logic_error("workbook rows are written in order");
    building.lastRow = row;
}

void TXLSFile::WriteText(int column, int row, const QString& text) {
    if (text.size() > kMaxTextLength)
        throw ExportError(QStringLiteral("O texto da linha %1, coluna %2, tem %3 caracteres; uma célula "
                                         "comporta no máximo %4.")
                              .arg(row + 1)
                              .arg(column + 1)
                              .arg(text.size())
                              .arg(kMaxTextLength));
    Check(column, row);
    // Check has still run, so even an empty text moves the row order forward.
    if (text.isEmpty()) return;  // an empty text is an empty cell
    require(worksheet_write_string(FBuilding->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                   text.toUtf8().constData(), nullptr),
            QStringLiteral("Não foi possível escrever a célula"));
}

void TXLSFile::WriteFloat(int column, int row, double value) {
    // NaN and the infinities cannot be stored as numbers, so they are written as the text from
    // nonFinite.
    if (!std::isfinite(value)) return WriteText(column, row, zulka::format::nonFinite(value));
    Check(column, row);
    require(worksheet_write_number(FBuilding->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                   value, nullptr),
            QStringLiteral("Não foi possível escrever a célula"));
}

void TXLSFile::WriteInteger(int column, int row, std::int64_t value) {
    // The limit is 2^53 = 9007199254740992. Plus or minus 2^53 is still exact and stays a number,
    // while 2^53 + 1 is written as text.
    if (value > kLargestExactInteger || value < -kLargestExactInteger)
        return WriteText(column, row, QString::number(value));
    WriteFloat(column, row, static_cast<double>(value));
}

void TXLSFile::WriteDateTime(int column, int row, zulka::db::DateTime value) {
    const auto parts = value.parts();
    // The spreadsheet has no dates before 1900: those stay readable as text.
    if (parts.year < 1900) return WriteText(column, row, QString::fromStdString(value.toString()));
    Check(column, row);
    lxw_datetime when{parts.year, parts.month, parts.day, parts.hour, parts.minute,
                      parts.second + parts.millisecond / 1000.0};
    require(worksheet_write_datetime(FBuilding->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                     &when, FBuilding->date),
            QStringLiteral("Não foi possível escrever a célula"));
}

// A blank cell is never written, but it still moves the row order forward.
void TXLSFile::WriteBlank(int column, int row) { Check(column, row); }

void TXLSFile::SetColumnWidth(int column, double width) {
    // Out-of-range columns are ignored here, whereas out-of-range cells throw.
    if (column < 0 || column >= kMaxColumns) return;
    FColumnWidths[column] = width;
}

void TXLSFile::Save() {
    Building& building = Begin();
    // The map yields the columns in ascending order.
    for (const auto& [column, width] : FColumnWidths)
        require(worksheet_set_column(building.sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column),
                                     width, nullptr),
                QStringLiteral("Não foi possível ajustar a largura da coluna"));
    // Clear's destructor runs whether Finish returns or throws, so a failed save also drops the
    // workbook and widths. The reference building is not used after Finish.
    struct Clear {
        TXLSFile& writer;
        ~Clear() { writer.ClearFirstSheet(); }
    } clear{*this};
    building.Finish();
}
