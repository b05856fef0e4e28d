/*
 * Helpers for the end-to-end tests. They write session rows on a host's connection, move the
 * server clock per session through orafce.timezone, and move this process's local clock through
 * TZ. They also wait for the early part of a second and count visible Qt top-level windows. The
 * helpers are independent of each other. The clock helpers change state that outlives the call: a
 * session setting, and the process's TZ environment variable.
 */
#include "tests/e2e/e2e_fixture.h"

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace zulka::test {

void writeSessionRow(PGconn* host, const std::string& name, const std::string& value, int order) {
    // name and value travel as bound parameters, so quotes in them cannot break the statement.
    // order is an int formatted into the text.
    const char* params[] = {name.c_str(), value.c_str()};
    std::unique_ptr<PGresult, decltype(&PQclear)> result(
        PQexecParams(host,
                     ("INSERT INTO zulka.zulka_session (name, c_value, n_value) VALUES ($1, $2, " +
                      std::to_string(order) + ")").c_str(),
                     2, nullptr, params, nullptr, nullptr, 0),
        &PQclear);
    // On failure it throws with the server's message, and the result is still freed by the
    // unique_ptr.
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        throw std::runtime_error(std::string("session row: ") + PQerrorMessage(host));
}

void shiftServerClock(PGconn* session, int hours) {
    // Zero hours sets plain UTC instead of a zone string.
    if (hours == 0) {
        execute(session, "SET orafce.timezone TO 'UTC'");
        return;
    }
    // POSIX zone names count west as positive: "<+03>-03" is three hours east of UTC.
    const std::string sign = hours >= 0 ? "+" : "-";
    const std::string magnitude = std::to_string(std::abs(hours));
    // Example: hours = -5 gives "<-5>+5", five hours west of UTC.
    const std::string zone = "<" + sign + magnitude + ">" + (hours >= 0 ? "-" : "+") + magnitude;
    // SYSDATE is read in the server's zone, the database's orafce.timezone, whatever the
    // session's TimeZone.
    execute(session, "SET orafce.timezone TO '" + zone + "'");
}

void shiftWorkstationClock(int secondsBehindUtc) {
    const int magnitude = std::abs(secondsBehindUtc);
    // Example: 7 gives "WKS+0:00:07" and -45 gives "WKS-0:00:45". A positive POSIX offset puts
    // local time behind UTC.
    const std::string zone = std::string("WKS") + (secondsBehindUtc >= 0 ? "+" : "-") + "0:00:" +
                             (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
    setenv("TZ", zone.c_str(), 1);
    // tzset makes the C library take up the new TZ at once for later local-time conversions.
    tzset();
}

void waitForEarlyInASecond() {
    using namespace std::chrono;
    for (;;) {
        const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 1000;
        // Returning only between 50 and 250 ms into a second leaves at least 750 ms before the
        // next second begins.
        if (ms >= 50 && ms <= 250) return;
        std::this_thread::sleep_for(milliseconds(10));
    }
}

int visibleWindows(const char* objectName) {
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == objectName && widget->isVisible()) ++count;
    return count;
}

}  // namespace zulka::test
