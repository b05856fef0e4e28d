// The export operations every report window inherits from TF_Print_Form5: the export dialog, the
// report as a PDF file, and a query's rows as a workbook, typed (exportar_excel2) or by reading
// each value's text (exportar_excel).
#include "reporting/C_Print_Form5.h"

#include "platform/db/query.h"
#include "platform/format/number_format.h"
#include "platform/format/separators.h"
#include "platform/report/report.h"
#include "platform/ui/application.h"
#include "platform/ui/hourglass_cursor.h"
#include "platform/ui/message_box.h"
#include "platform/ui/silent_abort.h"
#include "platform/report/atomic_file.h"
#include "reporting/ExportError.h"
#include "reporting/OfficeLauncher.h"
#include "reporting/U_RelatorioExportar.h"
#include "reporting/XLSFile.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <memory>
#include <optional>
#include <vector>

namespace {

using zulka::db::DateTime;
using zulka::db::Field;
using zulka::db::FieldType;
using zulka::db::Query;
using zulka::ui::MessageButton;
using zulka::ui::MessageDlg;
using zulka::ui::MessageDlgCaption;
using zulka::ui::MessageType;

const QString kSobrescrever = QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const QString kExportado = QStringLiteral("Relatório exportado com sucesso");
const QString kErroGerar =
    QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");

// The default width of a sheet's columns, in characters.
constexpr double kDefaultColumnWidth = 8.43;
constexpr double kMaxColumnWidth = 255;

// Asks before an existing file is replaced; false when the user says No.
bool mayReplace(const QString& path) {
    // Only an existing regular file leads to a question; a new path goes ahead without asking.
    if (!QFileInfo(path).isFile()) return true;
    return MessageDlg(kSobrescrever, MessageType::Warning, {MessageButton::Yes, MessageButton::No}) ==
           MessageButton::Yes;
}

Query& requireQuery(Query* query) {
    if (!query) throw ExportError(QStringLiteral("Não há consulta para exportar."));
    return *query;
}

// Refuses, before anything is written, a query that cannot fit a sheet: its rows after the
// heading row, and |columns| columns.
void requireFits(Query& query, int columns) {
    if (!query.active()) throw ExportError(QStringLiteral("A consulta a exportar não está aberta."));
    const auto records = query.recordCount();
    // The heading row takes one sheet row, so the records may fill at most kMaxRows minus one; a
    // query with exactly kMaxRows records is refused.
    if (records + 1 > static_cast<std::size_t>(TXLSFile::kMaxRows))
        throw ExportError(QStringLiteral("A consulta tem %1 registros; uma planilha comporta no máximo %2 "
                                         "abaixo da linha de títulos.")
                              .arg(records)
                              .arg(TXLSFile::kMaxRows - 1));
    if (columns > TXLSFile::kMaxColumns)
        throw ExportError(QStringLiteral("A consulta tem %1 colunas; uma planilha comporta no máximo %2.")
                              .arg(columns)
                              .arg(TXLSFile::kMaxColumns));
}

QString heading(const Field& field) { return QString::fromStdString(field.displayLabel()); }

// One record in the sheet: each value in the cell of its type, a null one as an empty cell.
void writeTyped(TXLSFile& sheet, int row, Field& field) {
    // The cell's column is the field's own position in the query, not a separate counter.
    const int column = field.index();
    // A null value becomes a blank cell whatever the field's type.
    if (field.isNull()) return sheet.WriteBlank(column, row);
    switch (field.dataType()) {
        case FieldType::Float: return sheet.WriteFloat(column, row, field.value().toDouble());
        case FieldType::Integer: return sheet.WriteInteger(column, row, field.value().toInt64());
        case FieldType::Date:
        case FieldType::DateTime: return sheet.WriteDateTime(column, row, field.asDateTime());
        case FieldType::Text:
        case FieldType::Other: return sheet.WriteText(column, row, QString::fromStdString(field.asString()));
    }
}

// The value as its text reads to the user: numbers with the decimal separator in force.
QString valueText(const Field& field) {
    if (field.isNull()) return {};
    // A float goes through the number formatter rather than the field's own text, so readFloat
    // later finds the decimal separator it expects.
    if (field.dataType() == FieldType::Float) return zulka::format::general(field.asFloat());
    return QString::fromStdString(field.asString());
}

// A number as the user writes one: sign, digits, the decimal separator in force and an exponent,
// no thousands separators; spaces around it are allowed.
std::optional<double> readFloat(const QString& text) {
    // Accepts forms such as "7", "7.", ".5" and "-2.5e3"; thousands separators, letters or inner
    // spaces make it fail.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QChar decimal = zulka::format::Separators::current().decimal;
    QString plain = text.trimmed();
    // With a comma as separator, "1,5" becomes "1.5" and reads as 1.5, while any text holding a
    // dot, such as "1.234,5", is refused outright so a dot is never taken for the decimal point.
    if (decimal != QLatin1Char('.')) {
        if (plain.contains(QLatin1Char('.'))) return std::nullopt;
        plain.replace(decimal, QLatin1Char('.'));
    }
    if (!number.match(plain).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

void TF_Print_Form5::exportar_relatorio(zulka::db::Query* Q_Registro, zulka::report::Report* ppRelatorio,
                                        int NumeroTotalColunas) {
    auto dialog = std::make_unique<TF_RelatorioExportar>(zulka::ui::Application::instance().mainWindow());
    // The pointer names the running dialog only while exec() runs: Forget is declared after the
    // unique_ptr, so it is destroyed first and clears the pointer before the dialog is deleted, on
    // return and on an exception alike.
    F_RelatorioExportar = dialog.get();
    struct Forget {
        ~Forget() { F_RelatorioExportar = nullptr; }
    } forget;
    dialog->Q_Registro = Q_Registro;
    dialog->ppRelatorio = ppRelatorio;
    dialog->NumeroTotalColunas = NumeroTotalColunas;
    dialog->exec();
}

void TF_Print_Form5::exportar_pdf(zulka::report::Report* ppRelatorio, const QString& caminho) {
    if (!ppRelatorio) throw ExportError(QStringLiteral("Não há relatório para exportar."));
    if (!mayReplace(caminho)) return;
    zulka::report::AtomicFile file(caminho);
    ppRelatorio->deviceType = zulka::report::DeviceType::PdfFile;
    ppRelatorio->showPrintDialog = false;
    // The report prints into the temporary file, and only commit() puts it at the chosen path,
    // once print() has returned.
    ppRelatorio->textFileName = file.temporaryPath();
    // Target is destroyed on every exit, thrown or not, and leaves textFileName set to the chosen
    // path instead of the temporary one.
    struct Target {
        zulka::report::Report& report;
        QString path;
        ~Target() { report.textFileName = path; }
    } target{*ppRelatorio, caminho};
    ppRelatorio->print();
    file.commit();
    MessageDlg(kExportado, MessageType::Information, {MessageButton::OK});
}

void TF_Print_Form5::exportar_excel2(zulka::db::Query* Q_Registro, const QString& caminho) {
    try {
        // The workbook object is made once and owned by the window; each export clears its first
        // sheet and reuses it.
        if (!XLS) XLS = new TXLSFile(this);
        XLS->ClearFirstSheet();
        XLS->FileName = caminho;
        XLS->AppendSheet();
        XLS->SetSheetName(0, QStringLiteral("Relatório"));

        // The query checks run after the sheet is prepared; an ExportError they throw lands in the
        // handler below, which shows it to the user instead of passing it on.
        Query& query = requireQuery(Q_Registro);
        requireFits(query, query.fieldCount());
        // Held in an optional so the hourglass ends before the question box, rather than staying
        // up while the user decides.
        std::optional<zulka::ui::HourglassCursor> hourglass(std::in_place);
        query.first();
        // Headings fill row 0 and records start at row 1, which is why requireFits counts one
        // extra row.
        for (int i = 0; i < query.fieldCount(); ++i) XLS->WriteText(i, 0, heading(query.field(i)));
        for (int row = 1; !query.eof(); ++row) {
            for (int i = 0; i < query.fieldCount(); ++i) writeTyped(*XLS, row, query.field(i));
            query.next();
        }
        XLS->Save();
        hourglass.reset();

        if (MessageDlgCaption(QStringLiteral(".:: Processo Concluído ::."),
                              QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                              MessageType::Confirmation, {MessageButton::Yes, MessageButton::No}) == MessageButton::Yes &&
            !OpenInOfficeApplication(caminho))
            MessageDlgCaption(QStringLiteral(".:: Advertência ::."),
                              QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique "
                                             "se algum destes softwares estão instalado!"),
                              MessageType::Warning, {MessageButton::OK});
    } catch (const zulka::ui::SilentAbort&) {
        // A silent abort is caught first and passed on unchanged, so the general handler below
        // never reports it.
        throw;
    } catch (const std::exception& e) {
        // The sheet is cleared so a half-filled one is not left in the reused workbook.
        if (XLS) XLS->ClearFirstSheet();
        // The box names the cause under the general text, so the user knows what to put right.
        MessageDlg(kErroGerar + QStringLiteral("\r\n\r\n") + QString::fromUtf8(e.what()), MessageType::Information,
                   {MessageButton::OK});
    }
}

void TF_Print_Form5::exportar_excel(zulka::db::Query* Q_Registro, const QString& caminho, int NumeroTotalColunas) {
    Query& query = requireQuery(Q_Registro);
    if (!mayReplace(caminho)) return;
    if (!query.active()) throw ExportError(QStringLiteral("A consulta a exportar não está aberta."));
    // Zero means every field; otherwise the first NumeroTotalColunas fields, so 5 on a 12-field
    // query exports fields 0 to 4, and 13 is refused below.
    const int columns = NumeroTotalColunas == 0 ? query.fieldCount() : NumeroTotalColunas;
    if (columns < 0 || columns > query.fieldCount())
        throw ExportError(QStringLiteral("O número de colunas a exportar (%1) passa do número de campos da "
                                         "consulta (%2).")
                              .arg(columns)
                              .arg(query.fieldCount()));
    requireFits(query, columns);

    TXLSFile sheet;
    sheet.FileName = caminho;
    zulka::ui::HourglassCursor hourglass;
    // Each column starts at the sheet's default width and can only grow.
    std::vector<double> widths(static_cast<std::size_t>(columns), kDefaultColumnWidth);
    auto widen = [&](int column, qsizetype length, int margin) {
        double& width = widths[static_cast<std::size_t>(column)];
        // The width grows only when the text is longer than the current width, and then jumps to
        // length plus margin: a 15-character heading on a fresh column gives 18, a later
        // 16-character value leaves it at 18, and a 30-character value makes it 40.
        if (width < length) width = std::min(kMaxColumnWidth, static_cast<double>(length + margin));
    };

    query.first();
    for (int row = 1; !query.eof(); ++row) {
        // The row == 1 test confines the heading row to the first record's pass.
        for (int c = 0; row == 1 && c < columns; ++c) {
            widen(c, heading(query.field(c)).size(), 3);
            sheet.WriteText(c, 0, heading(query.field(c)));
        }
        for (int c = 0; c < columns; ++c) {
            Field& field = query.field(c);
            const QString text = valueText(field);
            if (!field.isNull()) widen(c, text.size(), 10);
            // Each cell tries number first, then date, then text, so a value that reads as a
            // number is never stored as a date; "12,50" with a comma separator becomes the number
            // 12.5.
            if (const auto number = readFloat(text)) sheet.WriteFloat(c, row, *number);
            else if (const auto date = DateTime::parseDateTime(text.toStdString())) sheet.WriteDateTime(c, row, *date);
            else sheet.WriteText(c, row, text);
        }
        query.next();
    }
    for (int c = 0; c < columns; ++c)
        if (widths[static_cast<std::size_t>(c)] != kDefaultColumnWidth) sheet.SetColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    sheet.Save();
    MessageDlg(kExportado, MessageType::Information, {MessageButton::OK});
}
