// Writes a workbook of the shape a report export produces (a title row, then rows of text,
// floating-point, integer and date cells like those of the R206 annex) through the report
// windows' spreadsheet writer, and prints the time of each run and the peak memory.
//
//   export_bench [rows] [runs] [folder]      defaults: 100000 rows, 5 runs, the temporary folder
#include "reporting/XLSFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Titles of row 0. writeRows reads them at indices 0 to kColumns - 1, so the two must agree.
const char* const kTitles[] = {"Produto", "Estabelecimento", "Lote", "Abate", "Desossa", "Validade",
                               "Rastreabilidade", "Caixas", "Peso Bruto", "Peso Líquido"};
constexpr int kColumns = 10;

// Arguments run (column, row). Row 0 holds titles and data occupies rows 1 to rows, so the sheet
// has rows + 1 lines.
void writeRows(TXLSFile& sheet, int rows) {
    for (int c = 0; c < kColumns; ++c) sheet.WriteText(c, 0, QString::fromUtf8(kTitles[c]));
    // Dates are day numbers from this first day, cycling over 300 days: row 1, column 3 gets
    // firstDay + 4.
    const double firstDay = zulka::db::DateTime::fromDate(2024, 1, 1).days();
    for (int r = 1; r <= rows; ++r) {
        sheet.WriteText(0, r, QStringLiteral("Contrafilé resfriado embalado a vácuo %1").arg(r % 40));
        sheet.WriteText(1, r, QStringLiteral("SIF %1").arg(1000 + r % 7));
        // The lot is r / 50 padded to six digits, so row 120 gives L000002.
        sheet.WriteText(2, r, QStringLiteral("L%1").arg(r / 50, 6, 10, QLatin1Char('0')));
        for (int c = 3; c < 6; ++c) sheet.WriteDateTime(c, r, zulka::db::DateTime(firstDay + (r + c) % 300));
        // The long long literal keeps the sum in 64 bits, since the value is beyond the range of
        // int.
        sheet.WriteText(6, r, QStringLiteral("BR%1").arg(7000000000LL + r));
        sheet.WriteInteger(7, r, 1 + r % 60);
        sheet.WriteFloat(8, r, 12.5 + (r % 97) * 0.125);
        sheet.WriteFloat(9, r, 11.75 + (r % 97) * 0.125);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    // The scratch folder and its file are removed when scratch goes out of scope. A folder given
    // on the command line keeps its bench.xlsx.
    QTemporaryDir scratch;
    const QString folder = argc > 3 ? QString::fromLocal8Bit(argv[3]) : scratch.path();
    const QString file = QDir(folder).filePath(QStringLiteral("bench.xlsx"));

    std::vector<double> seconds, processor;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t startCpu = std::clock();
        // A new writer is built on each run, so every timing includes creating the workbook as
        // well as writing and saving it over the same file.
        TXLSFile sheet;
        sheet.FileName = file;
        sheet.AppendSheet();
        sheet.SetSheetName(0, QStringLiteral("Relatório"));
        writeRows(sheet, rows);
        sheet.Save();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // std::clock counts this process's processor time, which a busy machine does not inflate.
        processor.push_back(double(std::clock() - startCpu) / CLOCKS_PER_SEC);
        std::printf("run %d: %.3f s wall, %.3f s processor\n", run + 1, seconds.back(), processor.back());
    }
    std::sort(seconds.begin(), seconds.end());
    std::sort(processor.begin(), processor.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpu = processor[processor.size() / 2];
    // Cells include the title row: 100000 rows give 1000010 cells. Rows per second uses the median
    // processor time, not wall time, and RSS is converted from kilobytes.
    std::printf("rows %d, cells %d, median %.3f s wall, %.3f s processor (%.0f rows/s), file %.1f MB, "
                "peak RSS %.1f MB\n",
                rows, (rows + 1) * kColumns, seconds[seconds.size() / 2], cpu, rows / cpu,
                QFileInfo(file).size() / 1e6, usage.ru_maxrss / 1024.0);
    return 0;
}
