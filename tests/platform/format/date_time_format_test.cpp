// Date-time display formats over the library's day counts.
#include "platform/format/date_time_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/format/short_date_format.h"

using namespace zulka::format;

namespace {

// 15/12/2026 (a Tuesday) 14:05:09.007, and 29/12/1899 06:00 as the database layer writes it.
constexpr double kAfternoon = 46371 + (14 * 3600 + 5 * 60 + 9.007) / 86400.0;
constexpr double kBeforeEpoch = -1.25;

TEST(SplitDays, CountsWholeDaysTowardZeroAndTheFractionAsTheTimeOfDay) {
    const struct {
        double days;
        QDate date;
        QTime time;
    } cases[] = {
        {0, {1899, 12, 30}, {0, 0}},
        {-1.25, {1899, 12, 29}, {6, 0}},
        {-1.75, {1899, 12, 29}, {18, 0}},
        {-2, {1899, 12, 28}, {0, 0}},
        {46000.75, {2025, 12, 9}, {18, 0}},
        {-0.9999999999, {1899, 12, 29}, {0, 0}},  // rounds up to the next midnight, away from the epoch
        {1.9999999999, {1900, 1, 1}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        const DateTimeParts parts = splitDays(c.days);
        EXPECT_EQ(parts.date, c.date);
        EXPECT_EQ(parts.time, c.time);
    }
}

TEST(FormatDateTime, Letters) {
    const struct {
        const char* pattern;
        double days;
        const char* text;
    } cases[] = {
        {"dd/mm/yyyy hh:nn:ss", kBeforeEpoch, "29/12/1899 06:00:00"},
        {"DD/MM/YYYY", kAfternoon, "15/12/2026"},
        {"d/m/yy h:n:s", 46000 + 3723 / 86400.0, "9/12/25 1:2:3"},
        {"hh:mm", kAfternoon, "14:05"},               // m after h is the minute
        {"h 'h' m 'min'", kAfternoon, "14 h 5 min"},  // also across literals and blanks
        {"dd/mm hh:mm dd/mm", kAfternoon, "15/12 14:05 15/12"},
        {"ddd dddd", kAfternoon, "ter terça-feira"},
        {"mmm mmmm", kAfternoon - 300, "fev fevereiro"},
        {"dddd, d 'de' mmmm", kBeforeEpoch, "sexta-feira, 29 de dezembro"},
        {"ddddd", kAfternoon, "15/12/2026"},
        {"dddddd", kAfternoon, "terça-feira, 15 de dezembro de 2026"},
        {"hh:nn:ss.zzz z", kAfternoon, "14:05:09.007 7"},
        {"h:nn am/pm", kAfternoon, "2:05 pm"},
        {"hh:nn AM/PM", kBeforeEpoch, "06:00 AM"},
        {"h a/p", 0.5, "12 p"},
        {"h A/P", 0.0, "12 A"},
        {"hh ampm", kAfternoon, "02 PM"},
        {"\"dd\" 'mm' dd", kAfternoon, "dd mm 15"},
        {"Qx: dd", kAfternoon, "Qx: 15"},  // letters that are no specifier stay
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDateTime(QString::fromUtf8(c.pattern), c.days), QString::fromUtf8(c.text))
            << c.pattern;
}

TEST(FormatDateTime, NamesAndTheShortDateFollowTheLibrarySettings) {
    DateNames english = DateNames::portuguese();
    english.longMonths[11] = "December";
    EXPECT_EQ(formatDateTime("mmmm", kAfternoon, english), "December");

    setShortDateFormat("yyyy-mm-dd");
    EXPECT_EQ(formatDateTime("ddddd", kAfternoon), "2026-12-15");
    setShortDateFormat("dd/mm/yyyy");
}

// A numeric NaN or a huge number shown as a date must stop with a clear error, not convert with
// undefined behaviour into some date.
TEST(FormatDateTime, DayCountsBeyondTheCalendarAreRefused) {
    for (const double days : {std::nan(""), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), 1e300, -1e300, 2147483648.0}) {
        SCOPED_TRACE(days);
        try {
            formatDateTime("dd/mm/yyyy hh:nn", days);
            ADD_FAILURE() << "formatted";
        } catch (const std::out_of_range& error) {
            EXPECT_NE(std::string(error.what()).find("Date-time value out of range"), std::string::npos);
        }
    }
    // The widest count taken is still a date, the same the database layer gives.
    EXPECT_EQ(formatDateTime("dd/mm/yyyy", 2147483647.0), "10/07/5881510");
}

}  // namespace
