// Day counts from 30/12/1899 and the variant's conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/db/date_time.h"
#include "platform/db/variant.h"

namespace zulka::db {
namespace {

// Days count from 30/12/1899. 1900-01-01 is 2 because 31/12 is 1. Time is the fraction: 18:00 adds
// 0.75. Before day 0, the fraction grows away from zero: day -1 at 06:00 is -1.25, not -0.75.
TEST(DateTimeValue, DayCountsAndTextAgree) {
    struct Case {
        int y, m, d, hh, mi, ss;
        double days;
        const char* text;
    };
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0, "30/12/1899"},
        {1900, 1, 1, 0, 0, 0, 2.0, "01/01/1900"},
        {2024, 3, 5, 0, 0, 0, 45356.0, "05/03/2024"},
        {2024, 2, 29, 18, 0, 0, 45351.75, "29/02/2024 18:00:00"},
        {1899, 12, 29, 6, 0, 0, -1.25, "29/12/1899 06:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DateTime value = DateTime::fromDateTime(c.y, c.m, c.d, c.hh, c.mi, c.ss);
        EXPECT_DOUBLE_EQ(value.days(), c.days);
        EXPECT_EQ(value.toString(), c.text);
        // Parsing the printed text gives back the same value, so text and day count agree in both
        // directions.
        EXPECT_EQ(DateTime::parseDateTime(c.text), value);
    }
    EXPECT_EQ(DateTime::fromDateTime(2024, 3, 5, 10, 20, 30).toIsoString(), "2024-03-05 10:20:30");
    // Rounding to the millisecond turns 45356.999999999 into 45357, the next day.
    EXPECT_EQ(DateTime(45356.999999999).toDateString(), "06/03/2024");  // rounds to the millisecond
}

TEST(DateTimeValue, OnlyRealDatesInDayMonthYearAreRead) {
    for (const char* bad : {"31/02/2024", "29/02/2023", "5/3/2024", "05-03-2024", "2024-03-05", "05/13/2024",
                            "05/03/2024 25:00", "05/03/2024x", ""}) {
        SCOPED_TRACE(bad);
        // Only real dates with a two-digit day and month, slashes, and an in-range time are read.
        // Anything else gives an empty result, not an exception.
        EXPECT_FALSE(DateTime::parseDateTime(bad));
    }
    // Building from numbers throws on an impossible date, where parsing text returns empty.
    EXPECT_THROW(DateTime::fromDate(2024, 2, 30), std::invalid_argument);
}

// A numeric NaN read as a date, or a huge number, stops with a clear error instead of converting
// with undefined behaviour into some date (or being sent to the server as one).
TEST(DateTimeValue, DayCountsBeyondTheCalendarAreRefused) {
    for (const double days : {std::nan(""), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), 1e300, -1e300, 2147483648.0}) {
        SCOPED_TRACE(days);
        // Making the DateTime does not check its range; the error comes when it is turned into
        // text.
        const DateTime value = Variant(days).toDateTime();
        for (auto convert : {&DateTime::toString, &DateTime::toDateString, &DateTime::toIsoString}) {
            try {
                (value.*convert)();
                ADD_FAILURE() << "converted";
            } catch (const std::out_of_range& error) {
                EXPECT_NE(std::string(error.what()).find("Date-time value out of range"), std::string::npos);
            }
        }
    }
    EXPECT_EQ(DateTime(2147483647.0).toDateString(), "10/07/5881510");  // the widest count taken
}

TEST(VariantValue, ConvertsLikeFieldValues) {
    // An empty variant reads as empty text and as 0.
    EXPECT_EQ(Variant().toString(), "");
    EXPECT_EQ(Variant().toInt32(), 0);
    EXPECT_EQ(Variant(2.5).toString(), "2.5");
    // A whole double prints with no decimal part.
    EXPECT_EQ(Variant(3.0).toString(), "3");
    EXPECT_EQ(Variant("12.75").toDouble(), 12.75);
    EXPECT_EQ(Variant("42").toInt32(), 42);
    // Halves go to the even neighbour: 2.5 gives 2, and 3.5 gives 4.
    EXPECT_EQ(Variant(2.5).toInt32(), 2);  // to the even neighbour, as the platform rounds
    EXPECT_EQ(Variant(3.5).toInt32(), 4);
    EXPECT_EQ(Variant(true).toString(), "True");
    EXPECT_EQ(Variant("05/03/2024").toDateTime(), DateTime::fromDate(2024, 3, 5));
    EXPECT_THROW(Variant("abc").toDouble(), std::invalid_argument);
    // 2^40 does not fit in 32 bits, so the conversion throws instead of wrapping.
    EXPECT_THROW(Variant(std::int64_t{1} << 40).toInt32(), std::out_of_range);
    EXPECT_THROW(Variant("x").toDateTime(), std::invalid_argument);
}

}  // namespace
}  // namespace zulka::db
