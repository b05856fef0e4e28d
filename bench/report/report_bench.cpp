// Report engine benchmark on a generated report of the R206 shape, in one run:
//   page production into the page model (pages per second, page cache per page),
//   the first page on screen in the viewer,
//   writing all pages to PDF: the engine, a bare QPdfWriter loop drawing the same cells and
//   texts straight from the rows, and pdfmake writing the same table (when node is present).
// Usage: report_bench [rows] [--no-pdfmake] [--produce-only]
#include "platform/report/page_painter.h"
#include "platform/report/pdf_device.h"
#include "platform/report/style_registry.h"
#include "platform/report/viewer.h"
#include "r206_shape.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <optional>
#include <cstdio>
#include <ctime>

#include <sys/resource.h>

using namespace zulka;
using namespace zulka::report;

namespace {

double seconds(QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e9; }

// Wall time and the process's processor time: on a shared machine the processor time is the
// steadier figure, and ratios are taken on it.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

double processorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

template <typename Work>
Timing timed(Work work) {
    QElapsedTimer clock;
    clock.start();
    const double cpu = processorSeconds();
    work();
    return {seconds(clock), processorSeconds() - cpu};
}

template <typename Work>
Timing bestOf(int runs, Work work) {
    Timing best{1e100, 1e100};
    for (int run = 0; run < runs; ++run) {
        const Timing t = timed(work);
        best = {std::min(best.wall, t.wall), std::min(best.cpu, t.cpu)};
    }
    return best;
}

Timing firstPageOnScreen(bench::R206Shape& shape) {
    Viewer viewer;
    viewer.resize(1000, 700);
    viewer.setReport(&shape.report);
    viewer.show();
    QPixmap shown;
    const Timing elapsed = timed([&] {
        viewer.produce();
        shown = viewer.grab();  // paints the page
    });
    if (shown.isNull() || viewer.absolutePageNo() != 1) std::fprintf(stderr, "the first page was not shown\n");
    return elapsed;
}

// The floor: the same cells and texts drawn straight from the rows onto a QPdfWriter, with no
// page model and no layout beyond fixed row positions taken from the layout's constants. Texts
// are formatted before the clock starts; headings are drawn on every page as the report does.
Timing barePdfLoop(bench::R206Shape& shape, const QString& file) {
    const Document& document = shape.report.document();
    const int pageCount = static_cast<int>(document.pages.size());
    std::vector<std::array<QString, 13>> texts;
    auto& pipe = shape.pipe;
    const auto formatter = standardFormatter();
    static const int fields[12] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    static const char* const formats[12] = {"", "", "DD/MM/YYYY", "", "", "DD/MM/YYYY",
                                            "DD/MM/YYYY", "DD/MM/YYYY", "", "", "#,##0.000", "#,##0.000"};
    for (pipe.first(); !pipe.eof(); pipe.next()) {
        std::array<QString, 13> row;
        for (std::size_t c = 0; c < 12; ++c)
            row[c] = formatter->format(pipe.value(fields[c]), QString::fromLatin1(formats[c]));
        row[12] = QStringLiteral("-");
        texts.push_back(std::move(row));
    }
    // The captions as the report wraps them in their cells.
    static const char* const captions[12][2] = {
        {"Estabelecimento", "Produtor"}, {"Lote", ""}, {"Data de Abate", ""}, {"Código Rastreabilidade", ""},
        {"Data de", "Desossa"}, {"Data Produção", ""}, {"Data", "Congelamento"}, {"Data", "Validade"},
        {"Nº Peças", ""}, {"Nº Volumes", ""}, {"Peso Bruto", "(Kg)"}, {"Peso Líquido (Kg)", ""}};
    const std::size_t rowsPerPage = (texts.size() + static_cast<std::size_t>(pageCount) - 1) / static_cast<std::size_t>(pageCount);

    QElapsedTimer clock;
    clock.start();
    const double cpu = processorSeconds();
    QPdfWriter writer(file);
    writer.setTitle(document.title);
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(document.pageSizeMillimetres, QPageSize::Millimeter), QPageLayout::Portrait,
                                     QMarginsF(), QPageLayout::Millimeter));
    QPainter painter(&writer);
    const double k = pixelsPerMicrometre(writer) * 1000;  // pixels a millimetre
    const QFont big = pageFont({QStringLiteral("Arial"), 12, true, false, false, Qt::black});
    const QFont bold = pageFont({QStringLiteral("Arial"), 6, true, false, false, Qt::black});
    const QFont plain = pageFont({QStringLiteral("Arial"), 6, false, false, false, Qt::black});
    const QFont small = pageFont({QStringLiteral("Arial"), 5, false, false, false, Qt::black});
    painter.setPen(QPen(Qt::black, 0.176 * k));
    const double left = 6.35;
    std::size_t next = 0;
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0) writer.newPage();
        painter.setFont(big);
        painter.drawText(QPointF((left + 90) * k, 11 * k), QStringLiteral("ANEXO V"));
        painter.drawText(QPointF((left + 20) * k, 18 * k), QStringLiteral("RELATÓRIO DE RASTREABILIDADE nº 123/2025, emitido em 01/12/2025"));
        painter.drawText(QPointF((left + 88) * k, 26 * k), QStringLiteral("CÁRNEOS"));
        painter.setFont(plain);
        painter.drawText(QPointF((left + 0.5) * k, 39 * k), QStringLiteral("1. Relacionado ao Relatório de Carga para Embasamento de Certificação: 99887766"));
        painter.drawText(QPointF((left + 5.5) * k, 46 * k), QStringLiteral("IDENTIFICAÇÃO DOS  PRODUTOS"));
        double y = 6.35 + 41.54;
        painter.drawRect(QRectF(left * k, y * k, 197.379 * k, 7.938 * k));
        painter.setFont(bold);
        for (std::size_t c = 0; c < 12; ++c) {
            const bench::Column& column = bench::kColumns[c];
            painter.drawRect(QRectF((left + column.left) * k, y * k, column.width * k, 7.938 * k));
            for (std::size_t line = 0; line < 2; ++line)
                if (*captions[c][line])
                    painter.drawText(QPointF((left + column.left + 1) * k, (y + 3 + 2.4 * static_cast<double>(line)) * k),
                                     QString::fromUtf8(captions[c][line]));
        }
        y += 7.938;
        painter.setBrush(QColor(212, 212, 212));
        painter.drawRect(QRectF(left * k, y * k, 197.379 * k, 7.144 * k));
        painter.setBrush(Qt::NoBrush);
        painter.setFont(plain);
        painter.drawText(QPointF((left + 2.1) * k, (y + 3) * k), QStringLiteral("Produto %1: CARNE BOVINA DESOSSADA CONGELADA").arg(page + 1));
        y += 7.144;
        painter.setFont(bold);
        for (std::size_t r = 0; r < rowsPerPage && next < texts.size(); ++r, ++next, y += 5.821) {
            for (const bench::Column& column : bench::kColumns)
                painter.drawRect(QRectF((left + column.left) * k, y * k, column.width * k, 5.821 * k));
            painter.drawRect(QRectF(left * k, y * k, 197.379 * k, 5.821 * k));
            for (std::size_t c = 0; c < 12; ++c)
                painter.drawText(QPointF((left + bench::kColumns[c].left + 1) * k, (y + 3) * k), texts[next][c]);
            painter.setFont(plain);  // the dash between the dates is regular, the values bold
            painter.drawText(QPointF((left + 47) * k, (y + 2.5) * k), texts[next][12]);
            painter.setFont(bold);
        }
        painter.setFont(plain);
        painter.drawText(QPointF((left + 186.8) * k, 286.5 * k), QStringLiteral("Página"));
        painter.drawText(QPointF((left + 195) * k, 286.5 * k), QString::number(page + 1));
        painter.setFont(small);
        painter.drawText(QPointF((left + 1.6) * k, 287 * k), QStringLiteral("Responsável pelas informações prestadas: RT/CQ responsável pela emissão da DCPOA"));
    }
    painter.end();
    return {seconds(clock), processorSeconds() - cpu};
}

struct Pdfmake {
    Timing time;
    double inside = 0;
    int pages = 0;
};

double childProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::optional<Pdfmake> runPdfmake(int rows, const QString& file) {
    const QString script = QStringLiteral(ZULKA_BENCH_DIR "/pdfmake_table.js");
    if (!QFileInfo::exists(QStringLiteral(ZULKA_BENCH_DIR "/node_modules/pdfmake"))) return std::nullopt;
    QProcess node;
    QElapsedTimer clock;
    clock.start();
    const double cpu = childProcessorSeconds();
    node.start(QStringLiteral("node"), {script, QString::number(rows), QString::number(bench::kRowsPerProduct), file});
    if (!node.waitForFinished(600000) || node.exitCode() != 0) return std::nullopt;
    Pdfmake result;
    result.time = {seconds(clock), childProcessorSeconds() - cpu};
    result.inside = QJsonDocument::fromJson(node.readAllStandardOutput()).object().value("seconds").toDouble();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    info.waitForFinished();
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:")) result.pages = line.mid(6).trimmed().toInt();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int rows = arguments.size() > 1 && arguments[1].toInt() > 0 ? arguments[1].toInt() : 37'500;
    const bool withPdfmake = !arguments.contains(QStringLiteral("--no-pdfmake"));
    QTemporaryDir directory;
    if (arguments.contains(QStringLiteral("--produce-only"))) {  // for a profiler
        auto shape = bench::makeR206Shape(rows);
        const Timing produce = bestOf(5, [&] {
            shape->report.reset();
            shape->report.produceAll();
        });
        std::printf("%d pages in %.3f s\n", shape->report.pageCount(), produce.cpu);
        if (arguments.contains(QStringLiteral("--pdf"))) {
            QElapsedTimer clock;
            clock.start();
            writePdf(shape->report.document(), directory.filePath("engine.pdf"));
            std::printf("PDF in %.3f s\n", seconds(clock));
        }
        return 0;
    }

    auto cold = bench::makeR206Shape(rows);
    const Timing firstCold = firstPageOnScreen(*cold);
    const Timing firstWarm = firstPageOnScreen(*cold);

    auto shape = bench::makeR206Shape(rows);
    const Timing produce = bestOf(3, [&] {
        shape->report.reset();
        shape->report.produceAll();
    });
    const Document& document = shape->report.document();
    const int pages = shape->report.pageCount();
    const double perPage = static_cast<double>(document.pageCacheMemory()) / pages;

    const QString enginePdf = directory.filePath("engine.pdf");
    Timing engine{1e100, 1e100};
    Timing bare{1e100, 1e100};
    for (int run = 0; run < 2; ++run) {  // in turn, so that a change of machine load hits both
        const Timing e = timed([&] { writePdf(document, enginePdf); });
        const Timing b = barePdfLoop(*shape, directory.filePath("bare.pdf"));
        engine = {std::min(engine.wall, e.wall), std::min(engine.cpu, e.cpu)};
        bare = {std::min(bare.wall, b.wall), std::min(bare.cpu, b.cpu)};
    }
    const Timing engineTotal{engine.wall + produce.wall, engine.cpu + produce.cpu};

    std::printf("rows %d, pages %d, detail rows per page %.1f\n", rows, pages, static_cast<double>(rows) / pages);
    std::printf("| measure | processor time | wall time | result |\n|---|---|---|---|\n");
    std::printf("| production of all pages | %.3f s | %.3f s | %.0f pages/s (processor), %.0f pages/s (wall) |\n", produce.cpu,
                produce.wall, pages / produce.cpu, pages / produce.wall);
    std::printf("| page cache | | | %.1f KB per page (%.1f MB in all) |\n", perPage / 1024, document.pageCacheMemory() / 1048576.0);
    std::printf("| first page on screen, cold (fonts loaded first) | %.1f ms | %.1f ms | |\n", firstCold.cpu * 1000, firstCold.wall * 1000);
    std::printf("| first page on screen, warm | %.1f ms | %.1f ms | |\n", firstWarm.cpu * 1000, firstWarm.wall * 1000);
    std::printf("| PDF, engine, from the page model | %.3f s | %.3f s | %lld KB |\n", engine.cpu, engine.wall,
                QFileInfo(enginePdf).size() / 1024);
    std::printf("| PDF, engine, production included | %.3f s | %.3f s | |\n", engineTotal.cpu, engineTotal.wall);
    std::printf("| PDF, bare QPdfWriter loop | %.3f s | %.3f s | engine / bare: %.2f (processor), %.2f (wall) |\n", bare.cpu,
                bare.wall, engine.cpu / bare.cpu, engine.wall / bare.wall);
    if (withPdfmake) {
        if (const auto pdfmake = runPdfmake(rows, directory.filePath("pdfmake.pdf"))) {
            std::printf("| PDF, pdfmake (node, %d pages) | %.3f s | %.3f s | |\n", pdfmake->pages, pdfmake->time.cpu,
                        pdfmake->time.wall);
            std::printf("| pdfmake / engine with production | | | %.1f x (processor), %.1f x (wall) |\n",
                        pdfmake->time.cpu / engineTotal.cpu, pdfmake->time.wall / engineTotal.wall);
        } else {
            std::printf("| PDF, pdfmake | | | not run: npm ci in bench/report first |\n");
        }
    }
    return 0;
}
