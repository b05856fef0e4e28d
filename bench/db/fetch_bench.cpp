// Fetching 100,000 rows of 22 mixed columns into a query and reading every field, side by side
// with psql copying the same rows to /dev/null, on a private cluster started for the run.
//
//   build/bench/db/db_fetch_bench [rows] [rounds]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "tests/support/test_database.h"

namespace {

using Clock = std::chrono::steady_clock;

// The query layer and psql run this same select, so both read identical rows in identical order.
constexpr const char* kSelect =
    "SELECT id, empresa, romaneio, documento, descricao, codigo_produto, rastreabilidade, data_desossa,"
    " data_congelamento, especie, quantidade, peso_bruto, peso, tipo_certificado, certificado, pecas,"
    " estabelecimento, nota, serie, data_producao, data_abate, data_validade FROM bench_linha ORDER BY id";

// Every column is derived from the series number g, so a given row count always yields the same
// data. For g = 100, romaneio is 1000 + 100 / 50 = 1002.
void createRows(PGconn* conn, int rows) {
    zulka::test::execute(conn, R"sql(
CREATE TABLE bench_linha (id integer PRIMARY KEY, empresa varchar(60), romaneio numeric, documento varchar(40),
  descricao varchar(80), codigo_produto numeric, rastreabilidade varchar(30), data_desossa varchar(10),
  data_congelamento timestamp(0), especie varchar(20), quantidade bigint, peso_bruto numeric(12,3),
  peso numeric(12,3), tipo_certificado varchar(10), certificado varchar(20), pecas varchar(2),
  estabelecimento numeric, nota numeric, serie varchar(3), data_producao timestamp(0),
  data_abate timestamp(0), data_validade timestamp(0)))sql");
    // Every tenth row (g % 10 = 0) leaves data_validade null, so the read path meets nulls too.
    // ANALYZE gives the planner fresh statistics before any timing.
    zulka::test::execute(conn, "INSERT INTO bench_linha SELECT g, '(1) FRIGORIFICO EXEMPLO LTDA', 1000 + g / 50,"
                               " lpad((g % 999999)::text, 6, '0') || '/EXEMPLO/SIF1234', 'PRODUTO CONGELADO ' || g % 300,"
                               " g % 300, 'BR1234' || g, '05/03/2024', timestamp '2024-03-05' + (g % 90) * interval '1 day',"
                               " 'CAIXA', g % 40, (g % 1000) * 1.25, (g % 1000) * 1.125, 'CSI',"
                               " 'CERT' || g % 77, 'NA', 1234, 50000 + g % 700, '1',"
                               " timestamp '2024-01-01' + (g % 60) * interval '1 day', timestamp '2024-01-01 08:30:00',"
                               " CASE WHEN g % 10 = 0 THEN NULL ELSE timestamp '2025-01-01' END"
                               " FROM generate_series(1, " + std::to_string(rows) + ") g; ANALYZE bench_linha");
}

// The time covers close, open and reading each field of each row. Adding each value's type into
// checksum keeps the reads from being optimised away.
double readEveryField(zulka::db::Query& query, std::size_t& checksum) {
    const auto start = Clock::now();
    // Closing first lets the same query object be reopened on every round.
    query.close();
    query.open();
    for (query.first(); !query.eof(); query.next())
        for (int c = 0; c < query.fieldCount(); ++c) {
            const zulka::db::Variant value = query.field(c).value();
            checksum += static_cast<std::size_t>(value.type());
        }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double psqlCopy(const std::string& conninfo) {
    // -X skips any psqlrc so local settings cannot skew the comparison. \copy to /dev/null
    // discards the rows, so psql's time is running the query and receiving the data.
    const std::string command = "psql -X -q \"" + conninfo + "\" -c \"\\copy (" + kSelect + ") to /dev/null\"";
    const auto start = Clock::now();
    // A non-zero exit status from the shell or psql ends the whole program.
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "psql failed: %s\n", command.c_str());
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes the vector by value so sorting leaves the caller's order alone. For an even count it
// returns the upper of the two middle values.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // std::atoi gives 0 for non-numeric input, so such arguments mean no rows or no rounds.
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    const zulka::test::TestDatabase database("fetch_bench");
    auto conn = database.connect();
    createRows(conn.get(), rows);

    zulka::db::Database component("Data_Base");
    component.adopt(conn.get());
    zulka::db::Query query;
    query.sql().add(kSelect);
    std::size_t checksum = 0;
    // The warm-up results of both sides are discarded, so the first timed round does not pay for a
    // cold cache.
    readEveryField(query, checksum);  // warm the server's cache and ours
    psqlCopy(database.conninfo());

    std::vector<double> ours, theirs;
    // Rounds alternate psql and the query so that changes in machine load fall on both sides
    // alike.
    for (int round = 0; round < rounds; ++round) {
        theirs.push_back(psqlCopy(database.conninfo()));
        ours.push_back(readEveryField(query, checksum));
    }
    rusage usage{};
    // On Linux ru_maxrss is in kilobytes, hence the division by 1024 for megabytes.
    getrusage(RUSAGE_SELF, &usage);
    std::printf("rows %d, columns %d, rounds %d\n", rows, query.fieldCount(), rounds);
    std::printf("query open + read every field   median %8.1f ms   best %8.1f ms\n", median(ours),
                *std::min_element(ours.begin(), ours.end()));
    std::printf("psql \\copy (...) to /dev/null   median %8.1f ms   best %8.1f ms\n", median(theirs),
                *std::min_element(theirs.begin(), theirs.end()));
    // A ratio above 1 means the query layer took longer than psql.
    std::printf("ratio (median)                  %8.2f\n", median(ours) / median(theirs));
    std::printf("peak resident memory of this process %ld MB (checksum %zu)\n", usage.ru_maxrss / 1024, checksum);
    component.release();
    return 0;
}
