// Times the R206 statement, word for word and through the database layer as the report runs it,
// on a host database, and prints the server's plan of the translated statement.
//   r206_statement_bench CONNINFO [COMPANY MANIFEST [RUNS]]
#include <libpq-fe.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sql_translation.h"
#include "tests/database/library_statements.h"

namespace {

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// CPU seconds (user + system) the server process of the session has used so far, from Linux's
// /proc: the figure that a busy machine does not inflate, unlike the wall clock.
double serverCpuSeconds(int pid) {
    // Reads the one line of /proc/PID/stat. If the process is gone, the line stays empty, no ')'
    // is found and the function returns 0.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    // The process name sits in parentheses and may itself hold blanks or ')', so the last ')'
    // marks where the fixed, blank-separated fields begin.
    const auto afterName = text.rfind(')');
    if (afterName == std::string::npos) return 0;
    // Skipping ") " lands on field 3, the state letter, which is why the counter starts at 3. For
    // example, "123 (postgres) S 1 ..." leaves "S 1 ..." with S as field 3.
    std::istringstream fields(text.substr(afterName + 2));
    std::string field;
    double ticks = 0;
    // The loop stops after field 15, so the later fields are never parsed. A shorter line simply
    // ends the loop with the ticks summed so far.
    for (int index = 3; fields >> field; ++index) {
        if (index == 14 || index == 15) ticks += std::stod(field);  // utime, stime
        if (index == 15) break;
    }
    // Ticks become seconds through the kernel's clock-tick rate: at 100 ticks a second, 250 ticks
    // give 2.5 s.
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Explains the statement after the same translation the query layer applies, so the printed plan,
// timings and buffer counts are those of what the server really runs.
void printPlan(PGconn* conn, const std::string& company, const std::string& manifest) {
    const auto translated = zulka::db::translateOracleSql(zulka::test::statements::kRelatorioEmbarque);
    // Only the first translated statement is explained. at() throws if there is none, and main's
    // catch reports it.
    const auto& statement = translated.statements.at(0);
    std::vector<std::string> values;
    // Each positional placeholder is mapped back to its name. CODIGO_EMPRESA gets the company and
    // every other name gets the manifest, so a name used twice gets a value at each position.
    for (const auto index : statement.parameters)
        values.push_back(translated.parameterNames.at(index) == "CODIGO_EMPRESA" ? company : manifest);
    std::vector<const char*> pointers;
    for (const auto& value : values) pointers.push_back(value.c_str());
    const std::string explain = "EXPLAIN (ANALYZE, BUFFERS) " + statement.sql;
    // Types are left for the server to infer and every value is sent as text, which is why the
    // command-line strings can be passed as they are.
    const Result result(PQexecParams(conn, explain.c_str(), static_cast<int>(pointers.size()), nullptr,
                                     pointers.data(), nullptr, nullptr, 0),
                        &PQclear);
    // Any status but rows returned becomes an exception carrying the connection's message.
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) throw std::runtime_error(PQerrorMessage(conn));
    std::cout << "\nEXPLAIN (ANALYZE, BUFFERS) of the translated statement:\n";
    for (int row = 0; row < PQntuples(result.get()); ++row) std::cout << PQgetvalue(result.get(), row, 0) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: r206_statement_bench CONNINFO [COMPANY MANIFEST [RUNS]]\n";
        return 2;
    }
    // Company and manifest are read only when both are given; otherwise both default to "1".
    const std::string company = argc > 3 ? argv[2] : "1";
    const std::string manifest = argc > 3 ? argv[3] : "1";
    // A zero, negative or non-numeric count becomes 1, so the sorted vectors indexed below are
    // never empty.
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
    try {
        Connection conn(PQconnectdb(argv[1]), &PQfinish);
        if (PQstatus(conn.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(conn.get()));
        zulka::db::Database database("Data_Base");
        database.adopt(conn.get());

        zulka::db::Query query;
        query.sql().setText(zulka::test::statements::kRelatorioEmbarque);
        // Parameters are bound as floating-point values. std::stod throws on a non-numeric
        // argument, which the catch below turns into exit code 1.
        query.paramByName("CODIGO_EMPRESA").setAsFloat(std::stod(company));
        query.paramByName("SEQUENCIAL_ROMANEIO").setAsFloat(std::stod(manifest));
        std::vector<double> seconds;
        std::vector<double> cpuSeconds;
        std::size_t rows = 0;
        double boxes = 0;
        for (int run = 0; run < runs; ++run) {
            // Sampling the backend's CPU before and after each reopen isolates the server's share
            // of that run.
            const double cpuBefore = serverCpuSeconds(PQbackendPID(conn.get()));
            const auto start = std::chrono::steady_clock::now();
            query.reopen();
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            cpuSeconds.push_back(serverCpuSeconds(PQbackendPID(conn.get())) - cpuBefore);
            rows = query.recordCount();
        }
        // Column 9 is summed as the boxes figure. With no rows it stays 0.
        for (std::size_t row = 0; row < rows; ++row) boxes += query.valueAt(row, 9).toDouble();
        // After sorting, the front, middle and back are the min, median and max; for 5 runs the
        // median is element 2.
        std::sort(seconds.begin(), seconds.end());
        std::sort(cpuSeconds.begin(), cpuSeconds.end());
        std::printf("R206 company %s manifest %s: %zu lines, %.0f boxes; open and fetch over %d runs:\n"
                    "  wall       min %.3f s, median %.3f s, max %.3f s\n"
                    "  server cpu min %.3f s, median %.3f s, max %.3f s\n",
                    company.c_str(), manifest.c_str(), rows, boxes, runs, seconds.front(),
                    seconds[seconds.size() / 2], seconds.back(), cpuSeconds.front(),
                    cpuSeconds[cpuSeconds.size() / 2], cpuSeconds.back());
        // The query is closed and the component released before printPlan uses the raw connection
        // on its own.
        query.close();
        database.release();
        printPlan(conn.get(), company, manifest);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "r206_statement_bench: " << e.what() << '\n';
        return 1;
    }
}
