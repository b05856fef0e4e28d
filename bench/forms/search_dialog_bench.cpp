// The search dialog the reports call, opened on 100,000 rows: time from the call to the first
// painted grid, how much of it is the query itself, scrolling to the end and paging, and the
// memory the dialog adds beyond the rows the database layer keeps. A private cluster is started
// for the run, the dialog runs on the offscreen platform.
//
//   build/bench/forms/search_dialog_bench [rows] [rounds]
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "forms/C_PesquisaGlobal5.h"
#include "forms/SearchCondition.h"
#include "forms/SearchQuery.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "tests/support/test_database.h"

namespace {

const QString kSelect = QStringLiteral(
    "SELECT c.codigo, c.nome, c.cidade, c.cadastro, c.limite, c.ativo FROM bench_cliente c ORDER BY "
    "c.codigo");

void createRows(PGconn* conn, int rows) {
    zulka::test::execute(
        conn,
        "CREATE TABLE bench_cliente (codigo numeric(8) PRIMARY KEY, nome varchar(60),"
        " cidade varchar(40), cadastro timestamp(0), limite numeric(12,2), ativo numeric(1))");
    zulka::test::execute(conn,
                         "INSERT INTO bench_cliente SELECT g, 'CLIENTE EXEMPLO DE CARNES ' || g,"
                         " 'CIDADE ' || g % 500, timestamp '2020-01-01' + (g % 2000) * interval '1 day',"
                         " (g % 10000) * 12.5, g % 2 FROM generate_series(1, " +
                             std::to_string(rows) + ") g; ANALYZE bench_cliente");
}

// This process's CPU time: the load of other processes on the machine does not count, and the
// server's work on the query is not in it.
double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Round {
    double firstPaint = 0;     // from the call until the grid's first paint has finished
    double firstPaintCpu = 0;  // the same in this process's CPU time
    double scrollToEnd = 0;    // Ctrl+End and the repaint that follows
    double pageDown = 0;       // one page down and its repaint, averaged
    long addedKb = 0;          // resident memory the open dialog added
};

// Watches the grid's viewport for its first paint after the dialog opened, then measures
// scrolling and closes the dialog.
class FirstPaint : public QObject {
public:
    FirstPaint(TF_PesquisaGlobal5& dialog, Round& round, const QElapsedTimer& clock, const double& cpuStart)
        : dialog_(dialog), round_(round), clock_(clock), cpuStart_(cpuStart) {
        dialog.DBGrid1->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint || painted_) return false;
        painted_ = true;
        // Runs once the paint in progress has finished.
        QTimer::singleShot(0, this, [this] {
            round_.firstPaint = clock_.nsecsElapsed() / 1e6;
            round_.firstPaintCpu = cpuMs() - cpuStart_;
            measureScrolling();
            dialog_.reject();
        });
        return false;
    }

private:
    void press(int key, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(dialog_.DBGrid1, &down);
        dialog_.DBGrid1->viewport()->repaint();
    }
    void measureScrolling() {
        round_.addedKb = residentKb();
        QElapsedTimer timer;
        timer.start();
        press(Qt::Key_End, Qt::ControlModifier);
        round_.scrollToEnd = timer.nsecsElapsed() / 1e6;
        press(Qt::Key_Home, Qt::ControlModifier);
        constexpr int pages = 200;
        timer.restart();
        for (int i = 0; i < pages; ++i) press(Qt::Key_PageDown);
        round_.pageDown = timer.nsecsElapsed() / 1e6 / pages;
        if (dialog_.DBGrid1->verticalScrollBar()->value() == 0)
            std::fprintf(stderr, "the grid did not scroll\n");
    }

    TF_PesquisaGlobal5& dialog_;
    Round& round_;
    const QElapsedTimer& clock_;
    const double& cpuStart_;
    bool painted_ = false;
};

Round openOnce(TF_PesquisaGlobal5& dialog) {
    Round round;
    QElapsedTimer clock;
    double cpuStart = 0;
    FirstPaint watcher(dialog, round, clock, cpuStart);
    const long before = residentKb();
    clock.start();
    cpuStart = cpuMs();
    dialog.Open(kSelect, 1, 2, 1, pgWordSearch, "");
    round.addedKb -= before;
    return round;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;

    const zulka::test::TestDatabase database("search_dialog_bench");
    auto conn = database.connect();
    createRows(conn.get(), rows);
    zulka::db::Database component("Data_Base");
    component.adopt(conn.get());

    // Memory first, while nothing has been freed for later allocations to reuse: the rows alone
    // held open, then the dialog on the same rows beside them.
    zulka::db::Query held;
    held.sql().add(kSelect.toStdString());
    const long beforeHeld = residentKb();
    held.open();
    const long resultKb = residentKb() - beforeHeld;
    TF_PesquisaGlobal5 dialog;
    dialog.resize(900, 600);
    QTimer::singleShot(50, &dialog, [&dialog] { dialog.reject(); });
    dialog.Open(kSelect + " FETCH FIRST 50 ROWS ONLY", 1, 2, 1, pgSingle, "");  // fonts, styles
    const long addedKb = openOnce(dialog).addedKb;
    held.close();

    // The wrapped statement alone, as the dialog sends it, is the yardstick: rounds alternate
    // between it and the dialog.
    std::vector<double> queryAlone, queryAloneCpu;
    std::vector<Round> measured;
    for (int round = 0; round < rounds; ++round) {
        TSearchQuery query;
        query.SQL() = WrappedStatement(kSelect);
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = cpuMs();
        query.Open();
        queryAlone.push_back(timer.nsecsElapsed() / 1e6);
        queryAloneCpu.push_back(cpuMs() - cpuStart);
        query.Close();
        measured.push_back(openOnce(dialog));
    }

    auto figure = [&](double Round::*member) {
        std::vector<double> values;
        for (const Round& r : measured) values.push_back(r.*member);
        return median(values);
    };

    std::printf("rows %d, columns 6, rounds %d (median)\n", rows, rounds);
    std::printf("                                         wall clock    CPU of this process\n");
    std::printf("wrapped statement alone (rows fetched)  %8.1f ms   %8.1f ms\n", median(queryAlone),
                median(queryAloneCpu));
    std::printf("Open -> first paint of the grid         %8.1f ms   %8.1f ms\n", figure(&Round::firstPaint),
                figure(&Round::firstPaintCpu));
    std::printf("first paint beyond the query (CPU)                   %8.1f ms\n",
                figure(&Round::firstPaintCpu) - median(queryAloneCpu));
    std::printf("Ctrl+End to the last row, repainted     %8.2f ms\n", figure(&Round::scrollToEnd));
    std::printf("Page Down, repainted (each)             %8.2f ms\n", figure(&Round::pageDown));
    std::printf("resident memory: rows alone %ld KB, open dialog %ld KB\n", resultKb, addedKb);
    std::printf("beyond the rows: %.1f bytes per row\n", std::max(0L, addedKb - resultKb) * 1024.0 / rows);
    component.release();
    return 0;
}
