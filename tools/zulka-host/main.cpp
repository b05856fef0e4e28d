// zulka-host: a stand-in for the ERP's host program, for the demo and for end-to-end tests.
#include <libpq-fe.h>

#include <QApplication>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "tools/zulka-host/host_options.h"
#include "tools/zulka-host/host_window.h"
#include "tools/zulka-host/session_rows.h"

// Connects, runs the log-on statements and writes the session rows before any Qt application or
// library exists, so the library finds them as soon as it is handed the session; any failure up to
// then ends with code 1.
int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    int exitCode = 0;
    const auto options = parseHostOptions(arguments, exitCode);
    if (!options) return exitCode;

    // PQconnectdb returns an object even when connecting fails; the unique_ptr frees it with
    // PQfinish on every return, including the error returns.
    std::unique_ptr<PGconn, decltype(&PQfinish)> connection(
        PQconnectdb(options->connection.toUtf8().constData()), &PQfinish);
    if (PQstatus(connection.get()) != CONNECTION_OK) {
        std::fprintf(stderr, "zulka-host: cannot connect: %s", PQerrorMessage(connection.get()));
        return 1;
    }

    std::vector<std::pair<QString, QString>> rows;
    if (!options->language.isEmpty()) rows.emplace_back("LANGUAGE", options->language);
    if (!options->company.isEmpty()) rows.emplace_back("DEFAULT COMPANY", options->company);
    // LANGUAGE first, then DEFAULT COMPANY, then the --session rows in command-line order;
    // writeSessionRows numbers them 1, 2, ... in that order.
    rows.insert(rows.end(), options->extraSession.begin(), options->extraSession.end());
    try {
        startErpSession(connection.get(), options->company);
        writeSessionRows(connection.get(), rows);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zulka-host: %s", e.what());
        return 1;
    }

    QApplication app(argc, argv);
    int result = 0;
    {
        HostWindow window(options->library, connection.get());
        window.show();
        window.runSteps(options->steps);
        result = app.exec();
    }
    return result;
}
