/* A host written in plain C, with no Qt of its own, as many ERP hosts are: it loads the library
   with dlopen, hands over its own libpq connections and checks what a host relies on. The first
   argument names the scenario:

     locale LIBRARY [own]
         the C locale and the number formats of printf and strtod, before loading, after loading
         and after unloading; one line each. With "own" the host first takes its locale from the
         environment and keeps LC_NUMERIC in "C", as a host that shows dates in the user's
         language but reads numbers the C way does
     reconnect LIBRARY CONNINFO
         DBSync, then the host frees that connection and hands over a new one, installs its own
         notice processor, synchronises again, and closes the connection before LibExit
     exit LIBRARY CONNINFO
         DBSync, LibExit and exit from main without dlclose

   Lines on stdout say what the host saw; the exit code is 0 when the host got to its end. */
#include <dlfcn.h>
#include <libpq-fe.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "host/zulka_relatorios.h"

static ZulkaDBSyncFn dbSync;
static ZulkaOpenR206Fn openR206;
static ZulkaLibExitFn libExit;

static void* load(const char* path) {
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "c_host: dlopen: %s\n", dlerror());
        exit(2);
    }
    /* POSIX's way of taking a function from dlsym, which ISO C does not allow as a cast. */
    *(void**)&dbSync = dlsym(library, ZULKA_EXPORT_DBSYNC);
    *(void**)&openR206 = dlsym(library, ZULKA_EXPORT_R206);
    *(void**)&libExit = dlsym(library, ZULKA_EXPORT_LIBEXIT);
    if (!dbSync || !openR206 || !libExit) {
        fprintf(stderr, "c_host: an export is missing\n");
        exit(2);
    }
    return library;
}

static PGconn* connect(const char* conninfo) {
    PGconn* conn = PQconnectdb(conninfo);
    if (PQstatus(conn) != CONNECTION_OK) {
        fprintf(stderr, "c_host: connect: %s", PQerrorMessage(conn));
        exit(2);
    }
    return conn;
}

static void numbers(const char* when) {
    char printed[32];
    snprintf(printed, sizeof printed, "%g", 1.5);
    printf("%s: locale %s, printf %s, 2 * strtod %d\n", when, setlocale(LC_ALL, NULL), printed,
           (int)(2 * strtod("1.5", NULL)));
}

static int localeScenario(const char* path) {
    numbers("before");
    void* library = load(path);
    numbers("loaded");
    dlclose(library);
    numbers("unloaded");
    return 0;
}

static int hostNotices;
static void hostNoticeProcessor(void* counter, const char* message) {
    (void)message;
    ++*(int*)counter;
}

static int reconnectScenario(const char* path, const char* conninfo) {
    void* library = load(path);
    PGconn* first = connect(conninfo);
    dbSync(NULL, first, NULL);
    PQfinish(first);

    PGconn* second = connect(conninfo);
    dbSync(NULL, second, NULL);
    PQsetNoticeProcessor(second, hostNoticeProcessor, &hostNotices);
    dbSync(NULL, second, NULL);
    PQclear(PQexec(second, "DO $$ BEGIN RAISE NOTICE 'for the host'; END $$"));
    printf("host notice processor %s, %d notice\n",
           PQsetNoticeProcessor(second, NULL, NULL) == hostNoticeProcessor ? "kept" : "replaced", hostNotices);

    PQfinish(second);
    libExit();
    dlclose(library);
    printf("host still running\n");
    return 0;
}

static int exitScenario(const char* path, const char* conninfo) {
    load(path);
    PGconn* conn = connect(conninfo);
    dbSync(NULL, conn, NULL);
    libExit();
    printf("host returns from main\n");
    return 0;
}

int main(int argc, char** argv) {
    if ((argc == 3 || argc == 4) && strcmp(argv[1], "locale") == 0) {
        if (argc == 4) {
            setlocale(LC_ALL, "");
            setlocale(LC_NUMERIC, "C");
        }
        return localeScenario(argv[2]);
    }
    if (argc == 4 && strcmp(argv[1], "reconnect") == 0) return reconnectScenario(argv[2], argv[3]);
    if (argc == 4 && strcmp(argv[1], "exit") == 0) return exitScenario(argv[2], argv[3]);
    fprintf(stderr, "usage: c_host locale LIBRARY [own] | reconnect|exit LIBRARY CONNINFO\n");
    return 2;
}
