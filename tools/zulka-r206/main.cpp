// zulka-r206: writes the R206 traceability annex of one manifest to a PDF, without any window,
// for automation at loading time. Same statements and layout as the report window.
#include <libpq-fe.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/image_device.h"
#include "platform/report/pdf_device.h"
#include "reports/R206Annex.h"
#include "reports/R206Statements.h"
#include "platform/report/atomic_file.h"
#include "tools/zulka-r206/command_line.h"

namespace {

using namespace zulka;
using r206_tool::CommandLine;

constexpr int kWritten = 0;
constexpr int kFailed = 1;
constexpr int kBadCommandLine = 2;
constexpr int kNoRows = 3;

// A failure the user is told about in its own words.
struct NoRows {};

// The host database on a connection of this program, known to the statements as "Data_Base".
class HostConnection {
public:
    explicit HostConnection(const std::string& conninfo) : handle_(PQconnectdb(conninfo.c_str()), &PQfinish) {
        if (!handle_ || PQstatus(handle_.get()) != CONNECTION_OK)
            throw std::runtime_error("Não foi possível conectar ao banco de dados: " +
                                     std::string(handle_ ? PQerrorMessage(handle_.get()) : "sem memória"));
        database_.adopt(handle_.get());
    }
    ~HostConnection() { database_.release(); }

private:
    std::unique_ptr<PGconn, decltype(&PQfinish)> handle_;
    db::Database database_{"Data_Base"};
};

// The company must be one the user may see, as in the window's company list.
void requirePermittedCompany(double company) {
    db::Query empresas;
    empresas.sql().setText(r206::kQ_Empresa);
    empresas.open();
    for (; !empresas.eof(); empresas.next())
        if (empresas.fieldByName("CODIGO_EMPRESA").asFloat() == company) return;
    throw std::runtime_error("A empresa " + QString::number(company, 'f', 0).toStdString() +
                             " não existe ou não está entre as empresas permitidas ao usuário.");
}

double elapsedMs(QElapsedTimer& clock) {
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    return ms;
}

// Produces every page, telling how far it is on stderr when it takes long.
void produce(report::Report& report) {
    QElapsedTimer clock;
    clock.start();
    qint64 lastTold = 0;
    while (report.produceNextPage()) {
        if (clock.elapsed() - lastTold >= 500) {
            lastTold = clock.elapsed();
            std::fprintf(stderr, "zulka-r206: página %d produzida ...\n", report.pageCount());
        }
    }
}

void writePngs(const report::Document& document, const QString& folder) {
    if (!QDir().mkpath(folder))
        throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(folder).toStdString());
    for (int page = 0; page < static_cast<int>(document.pages.size()); ++page) {
        report::AtomicFile png(QDir(folder).filePath(QStringLiteral("pagina-%1.png").arg(page + 1, 3, 10, QLatin1Char('0'))));
        report::writePng(document, page, png.temporaryPath());
        png.commit();
    }
}

int run(const CommandLine& line) {
    // The folder is checked before the database is asked anything.
    report::AtomicFile pdf(QString::fromStdString(line.pdf));
    HostConnection connection(line.conninfo);
    requirePermittedCompany(line.company);

    QElapsedTimer clock;
    clock.start();
    r206::Annex annex;
    annex.OpenRows(line.company, line.manifest);
    annex.SetHeadings({QString::fromStdString(line.number), QString::fromStdString(line.date),
                       QString::fromStdString(line.certificate)});
    if (!annex.HasRows()) throw NoRows{};
    const double statementMs = elapsedMs(clock);

    report::Report& report = annex.RB_Relatorio;
    produce(report);
    const double productionMs = elapsedMs(clock);

    report::writePdf(report.document(), pdf.temporaryPath());
    pdf.commit();
    if (!line.pngFolder.empty()) writePngs(report.document(), QString::fromStdString(line.pngFolder));
    const double writingMs = elapsedMs(clock);

    if (line.timings)
        std::fprintf(stderr, "zulka-r206: %zu linhas, %d páginas; instrução %.1f ms, produção %.1f ms, gravação %.1f ms\n",
                     annex.Q_RelatorioEmbarque.recordCount(), report.pageCount(), statementMs, productionMs, writingMs);
    std::cout << QFileInfo(QString::fromStdString(line.pdf)).absoluteFilePath().toStdString() << '\n';
    return kWritten;
}

// Qt's notice that a session without XDG_RUNTIME_DIR gets a default runtime folder says nothing
// the user can act on; every other message of Qt still reaches stderr.
QtMessageHandler qtDefaultHandler = nullptr;
void quietRuntimeFolderNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    qtDefaultHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    CommandLine line;
    try {
        line = r206_tool::parseCommandLine(arguments);
    } catch (const std::invalid_argument& e) {
        std::cerr << "zulka-r206: " << e.what() << "\n\n" << r206_tool::kUsage;
        return kBadCommandLine;
    }
    if (line.help) {
        std::cout << r206_tool::kUsage;
        return kWritten;
    }
    // No window is ever shown: fonts and pages need a GUI application, not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qtDefaultHandler = qInstallMessageHandler(quietRuntimeFolderNotice);
    QGuiApplication application(argc, argv);
    report::removeTemporaryFilesOnSignals();
    try {
        return run(line);
    } catch (const NoRows&) {
        std::cerr << "zulka-r206: Não há dados para a Impressão do Relatório! \n";
        return kNoRows;
    } catch (const std::exception& e) {
        std::cerr << "zulka-r206: " << e.what() << '\n';
        return kFailed;
    }
}
