// A host that runs Qt without widgets: a QCoreApplication ("core") or a QGuiApplication
// ("gui"), as a service or a batch program built on Qt may. It loads the library, hands over
// its connection, asks for the report both ways, exits and unloads it, and must get to the end.
//
//   qt_core_host core|gui LIBRARY CONNINFO
#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>

#include <libpq-fe.h>

#include "tests/e2e/loaded_library.h"

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[1], "core") != 0 && std::strcmp(argv[1], "gui") != 0)) {
        std::fprintf(stderr, "usage: qt_core_host core|gui LIBRARY CONNINFO\n");
        return 2;
    }
    std::unique_ptr<QCoreApplication> application;
    if (std::strcmp(argv[1], "core") == 0) application = std::make_unique<QCoreApplication>(argc, argv);
    else application = std::make_unique<QGuiApplication>(argc, argv);

    PGconn* conn = PQconnectdb(argv[3]);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "qt_core_host: connect: %s", PQerrorMessage(conn));
        return 2;
    }
    {
        zulka::test::LoadedLibrary library(argv[2]);
        library.DBSync(nullptr, conn, nullptr);
        library.Ex_F_RRelatorioEmbarqueRastreabilidade_v2(nullptr, false);
        library.Ex_F_RRelatorioEmbarqueRastreabilidade_v2(nullptr, true);
        library.LibExit();
    }
    PQfinish(conn);
    std::printf("host still running\n");
    return 0;
}
