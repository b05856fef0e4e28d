// The R206 window's "&Visualiza", timed: from the click to the first page painted in the preview,
// and the same path split into its parts (the report statement, producing the first page,
// painting it at the preview's size). Runs on the offscreen platform against a host database.
//
//   first_page_bench CONNINFO COMPANY MANIFEST [RUNS]
#include "data/datamodule_library.h"
#include "forms/NumEdit.h"
#include "platform/report/image_device.h"
#include "reporting/U_Preview.h"
#include "reports/R206Annex.h"
#include "reports/TF_RRelatorioEmbarqueRastreabilidade_v2.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

double ms(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

// Processor milliseconds used so far by this process, and by the server process of the session
// (fields 14 and 15 of /proc/PID/stat): figures a busy machine does not inflate.
double processCpuMs() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double serverCpuMs(int backend) {
    std::ifstream file("/proc/" + std::to_string(backend) + "/stat");
    std::string stat;
    std::getline(file, stat);
    const auto nameEnd = stat.rfind(')');  // the name may hold blanks
    if (nameEnd == std::string::npos) return 0;
    std::istringstream after(stat.substr(nameEnd + 2));
    std::vector<std::string> fields{std::istream_iterator<std::string>(after), {}};
    if (fields.size() < 13) return 0;
    return 1000.0 * (std::stod(fields[11]) + std::stod(fields[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Notes the moment the preview's page area is painted with page 1 on it.
class FirstPaint : public QObject {
public:
    QElapsedTimer* clock = nullptr;
    double at = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && at < 0 && F_Preview && F_Preview->ppViewer1->absolutePageNo() == 1) {
            const bool result = QObject::eventFilter(watched, event);
            at = ms(*clock);
            return result;
        }
        return false;
    }
};

// Click to first page on screen, through the window as the user drives it.
double clickToFirstPage(TF_RRelatorioEmbarqueRastreabilidade_v2& window) {
    QElapsedTimer clock;
    FirstPaint watcher;
    watcher.clock = &clock;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!F_Preview) return;
        if (watcher.at < 0) {
            F_Preview->ppViewer1->viewport()->installEventFilter(&watcher);
            return;
        }
        poll.stop();
        F_Preview->close();
    });
    poll.start(0);
    clock.start();
    QTest::mouseClick(window.B_Visualiza, Qt::LeftButton);
    return watcher.at;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: first_page_bench CONNINFO COMPANY MANIFEST [RUNS]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::unique_ptr<PGconn, decltype(&PQfinish)> connection(PQconnectdb(argv[1]), &PQfinish);
    if (PQstatus(connection.get()) != CONNECTION_OK) {
        std::fprintf(stderr, "first_page_bench: %s", PQerrorMessage(connection.get()));
        return 1;
    }
    const double company = std::atof(argv[2]);
    const double manifest = std::atof(argv[3]);
    const int runs = argc > 4 ? std::atoi(argv[4]) : 5;
    PQclear(PQexec(connection.get(), ("select zulka.set_nls_parameters(), zulka.pkg_zulka__set_empresa(" +
                                      std::string(argv[2]) + ")").c_str()));

    DataModule_Library = new TDataModule_Library(nullptr);
    DataModule_Library->Database1.adopt(connection.get());

    TF_RRelatorioEmbarqueRastreabilidade_v2 window(nullptr);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    window.edRomaneio->setValue(manifest);

    const int backend = PQbackendPID(connection.get());
    std::vector<double> total, totalCpu, statement, statementServer, production, painting;
    for (int run = 0; run < runs; ++run) {
        const double cpu = processCpuMs() + serverCpuMs(backend);
        total.push_back(clickToFirstPage(window));
        totalCpu.push_back(processCpuMs() + serverCpuMs(backend) - cpu);

        // The same path in parts, on the annex the window prints.
        r206::Annex annex;
        QElapsedTimer clock;
        clock.start();
        const double server = serverCpuMs(backend);
        annex.OpenRows(company, manifest);
        statement.push_back(ms(clock));
        statementServer.push_back(serverCpuMs(backend) - server);
        clock.restart();
        annex.RB_Relatorio.producePages(1);
        production.push_back(ms(clock));
        clock.restart();
        // The preview opens maximised at page width: about 96 dots an inch on a 1,000-pixel page.
        const QImage page = zulka::report::renderPage(annex.RB_Relatorio.document(), 0, 96);
        painting.push_back(ms(clock));
        if (page.isNull()) return 1;
    }
    std::printf("rows %zu\n", window.Anexo.Q_RelatorioEmbarque.recordCount());
    std::printf("click to first page on screen: median %.1f ms wall, %.0f ms processor (ours + server) (of %d)\n",
                median(total), median(totalCpu), runs);
    std::printf("  statement %.1f ms wall (%.0f ms server processor), first page produced %.1f ms, painted %.1f ms\n",
                median(statement), median(statementServer), median(production), median(painting));
    window.close();
    delete DataModule_Library;
    DataModule_Library = nullptr;
    return 0;
}
