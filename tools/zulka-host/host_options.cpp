/*
 * Turns the zulka-host command line into HostOptions with QCommandLineParser. A parse error, a
 * missing connection, a --session value without a name and an unknown step each print one message
 * to stderr, set exitCode to 2 and return nothing. --help prints the help text and sets 0. The
 * caller must stop whenever nothing comes back and return exitCode; on success exitCode is left
 * untouched.
 */
#include "tools/zulka-host/host_options.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

// The only step names --run accepts; HostWindow::runStep dispatches on these same strings.
const QStringList kSteps = {"dbsync", "modal", "nonmodal", "libexit", "quit"};

#ifdef ZULKA_DEFAULT_LIBRARY
// The build may fix the default --library path; otherwise a bare file name is the default.
const char* const kDefaultLibrary = ZULKA_DEFAULT_LIBRARY;
#else
const char* const kDefaultLibrary = "libzulka_relatorios.so";
#endif

// Every error path here uses exit code 2.
void fail(const QString& message, int& exitCode) {
    std::fprintf(stderr, "zulka-host: %s\n", qPrintable(message));
    exitCode = 2;
}

}  // namespace

std::optional<HostOptions> parseHostOptions(const QStringList& arguments, int& exitCode) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Plays the ERP's host program: opens a database session, writes the session rows that\n"
        "the report library reads (*BDE*LANGUAGE, *BDE*DEFAULT COMPANY, ...), loads\n"
        "libzulka_relatorios.so, hands it the session (DBSync) and opens report R206 from its\n"
        "menu, modally or not. Closing the window calls LibExit and unloads the library.");
    parser.addHelpOption();
    const QCommandLineOption connection({"c", "connection"},
        "libpq connection string of the host's session (required), e.g. "
        "\"host=/tmp/sock dbname=zulka_demo user=postgres\".", "conninfo");
    const QCommandLineOption library({"l", "library"}, "The report library to load.", "path",
                                     kDefaultLibrary);
    const QCommandLineOption language("language",
        "Interface language written as session row *BDE*LANGUAGE: 1 Portuguese, 2 Spanish, "
        "3 English. Omitted: no row (the library uses 1).", "n");
    const QCommandLineOption company("company",
        "Company written as session row *BDE*DEFAULT COMPANY. Omitted: no row.", "code");
    const QCommandLineOption session("session",
        "A further session row *BDE*NAME with this value; may be repeated.", "NAME=VALUE");
    const QCommandLineOption run("run",
        "Steps run at start, comma-separated: dbsync, modal, nonmodal, libexit, quit. "
        "Default: dbsync.", "steps", "dbsync");
    parser.addOptions({connection, library, language, company, session, run});

    // parse, unlike process, returns false instead of ending the program, so the error goes
    // through fail and the caller.
    if (!parser.parse(arguments)) {
        fail(parser.errorText(), exitCode);
        return std::nullopt;
    }
    if (parser.isSet("help")) {
        // Parsed before any QApplication exists, so the parser cannot know the program's name.
        std::fputs(qPrintable(parser.helpText().replace("<executable_name>", "zulka-host")), stdout);
        exitCode = 0;
        return std::nullopt;
    }

    HostOptions options;
    options.connection = parser.value(connection);
    if (options.connection.isEmpty()) {
        fail("--connection is required (see --help)", exitCode);
        return std::nullopt;
    }
    options.library = parser.value(library);
    options.language = parser.value(language);
    options.company = parser.value(company);
    for (const QString& row : parser.values(session)) {
        const auto eq = row.indexOf('=');
        // eq <= 0 rejects both a missing '=' (-1) and an empty name such as "=x" (0); an empty
        // value, as in "NAME=", is allowed.
        if (eq <= 0) {
            fail("--session wants NAME=VALUE, not \"" + row + "\"", exitCode);
            return std::nullopt;
        }
        options.extraSession.emplace_back(row.left(eq), row.mid(eq + 1));
    }
    // SkipEmptyParts lets "dbsync,,quit" or a trailing comma pass; steps may repeat and keep their
    // order.
    options.steps = parser.value(run).split(',', Qt::SkipEmptyParts);
    for (const QString& step : options.steps) {
        if (!kSteps.contains(step)) {
            fail("unknown step \"" + step + "\" in --run (" + kSteps.join(", ") + ")", exitCode);
            return std::nullopt;
        }
    }
    return options;
}
