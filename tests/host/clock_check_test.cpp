/*
 * Tests that clocksAgree accepts a workstation time up to three hours either side of the server's,
 * both ends included and across a change of day, and that workstationClock reports whole seconds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/clock_check.h"

using zulka::db::DateTime;

TEST(ClockCheck, AcceptsTheClosedThreeHourInterval) {
    const DateTime server = DateTime::fromDateTime(2024, 3, 5, 10, 0, 0);
    struct Case {
        DateTime workstation;
        bool agree;
    } const cases[] = {
        {DateTime::fromDateTime(2024, 3, 5, 13, 0, 0), true},
        {DateTime::fromDateTime(2024, 3, 5, 13, 0, 1), false},
        {DateTime::fromDateTime(2024, 3, 5, 7, 0, 0), true},
        {DateTime::fromDateTime(2024, 3, 5, 6, 59, 59), false},
        {DateTime::fromDateTime(2024, 3, 5, 10, 0, 0), true},
        {DateTime::fromDateTime(2024, 3, 4, 10, 0, 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clocksAgree(server, c.workstation), c.agree) << c.workstation.toString();
}

TEST(ClockCheck, MidnightBoundaryCountsLikeAnyOther) {
    const DateTime server = DateTime::fromDateTime(2024, 12, 31, 22, 30, 0);
    EXPECT_TRUE(clocksAgree(server, DateTime::fromDateTime(2025, 1, 1, 1, 30, 0)));
    EXPECT_FALSE(clocksAgree(server, DateTime::fromDateTime(2025, 1, 1, 1, 30, 1)));
}

TEST(ClockCheck, WorkstationClockIsInWholeSeconds) {
    // days() times 86400 gives seconds; the small nudge before floor keeps a value a hair below a
    // whole second from rounding down one.
    const double seconds = workstationClock().days() * 86400.0;
    EXPECT_NEAR(seconds, std::floor(seconds + 1e-6), 1e-4);
}
