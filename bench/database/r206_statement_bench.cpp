// Times the R206 statement, word for word and through the database layer as the report runs it,
// on a host database, and prints the server's plan of the translated statement.
//   r206_statement_bench CONNINFO [COMPANY MANIFEST [RUNS]]
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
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

void printPlan(PGconn* conn, const std::string& company, const std::string& manifest) {
    const auto translated = zulka::db::translateOracleSql(zulka::test::statements::kRelatorioEmbarque);
    const auto& statement = translated.statements.at(0);
    std::vector<std::string> values;
    for (const auto index : statement.parameters)
        values.push_back(translated.parameterNames.at(index) == "CODIGO_EMPRESA" ? company : manifest);
    std::vector<const char*> pointers;
    for (const auto& value : values) pointers.push_back(value.c_str());
    const std::string explain = "EXPLAIN (ANALYZE, BUFFERS) " + statement.sql;
    const Result result(PQexecParams(conn, explain.c_str(), static_cast<int>(pointers.size()), nullptr,
                                     pointers.data(), nullptr, nullptr, 0),
                        &PQclear);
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
    const std::string company = argc > 3 ? argv[2] : "1";
    const std::string manifest = argc > 3 ? argv[3] : "1";
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
    try {
        Connection conn(PQconnectdb(argv[1]), &PQfinish);
        if (PQstatus(conn.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(conn.get()));
        zulka::db::Database database("Data_Base");
        database.adopt(conn.get());

        zulka::db::Query query;
        query.sql().setText(zulka::test::statements::kRelatorioEmbarque);
        query.paramByName("CODIGO_EMPRESA").setAsFloat(std::stod(company));
        query.paramByName("SEQUENCIAL_ROMANEIO").setAsFloat(std::stod(manifest));
        std::vector<double> seconds;
        std::size_t rows = 0;
        double boxes = 0;
        for (int run = 0; run < runs; ++run) {
            const auto start = std::chrono::steady_clock::now();
            query.reopen();
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            rows = query.recordCount();
        }
        for (std::size_t row = 0; row < rows; ++row) boxes += query.valueAt(row, 9).toDouble();
        std::sort(seconds.begin(), seconds.end());
        std::printf("R206 company %s manifest %s: %zu lines, %.0f boxes; open and fetch over %d runs: "
                    "min %.3f s, median %.3f s, max %.3f s\n",
                    company.c_str(), manifest.c_str(), rows, boxes, runs, seconds.front(),
                    seconds[seconds.size() / 2], seconds.back());
        query.close();
        database.release();
        printPlan(conn.get(), company, manifest);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "r206_statement_bench: " << e.what() << '\n';
        return 1;
    }
}
