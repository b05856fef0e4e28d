#include "host/clock_check.h"

#include <cmath>

bool clocksAgree(zulka::db::DateTime server, zulka::db::DateTime workstation) {
    // Compared in whole seconds: day fractions of 0.125 are not exact in binary floating point.
    const auto seconds = [](zulka::db::DateTime t) { return std::llround(t.days() * 86400.0); };
    const long long tolerance = std::llround(kClockTolerance * 86400.0);
    const long long difference = seconds(workstation) - seconds(server);
    return difference >= -tolerance && difference <= tolerance;
}

zulka::db::DateTime workstationClock() {
    const double seconds = std::floor(zulka::db::DateTime::now().days() * 86400.0);
    return zulka::db::DateTime(seconds / 86400.0);
}
