/*
 * Checks the process-wide short date format: writing a QDate through it, reading text back into an
 * optional date, and refusing formats that cannot hold a whole date; each test ends by restoring
 * dd/mm/yyyy.
 */
#include <gtest/gtest.h>

#include "platform/format/short_date_format.h"

using namespace zulka::format;

TEST(ShortDateFormat, WritesAndReadsDayMonthYear) {
    setShortDateFormat("dd/mm/yyyy");
    EXPECT_EQ(dateToText(QDate(2024, 3, 5)), "05/03/2024");
    EXPECT_EQ(textToDate("05/03/2024"), QDate(2024, 3, 5));
    EXPECT_EQ(textToDate(" 31/12/1899 "), QDate(1899, 12, 31));
    // Another layout, an impossible date, trailing characters, empty text and a thirteenth month
    // must each give an empty optional.
    const char* const notDates[] = {"2024-03-05", "31/02/2024", "5/3/24x", "", "03/13/2024"};
    for (const char* text : notDates) EXPECT_FALSE(textToDate(text).has_value()) << text;
    EXPECT_EQ(dateToText(QDate()), "");
}

TEST(ShortDateFormat, OtherFormatsAndRefusals) {
    setShortDateFormat("yyyy-mm-dd");
    EXPECT_EQ(dateToText(QDate(2024, 3, 5)), "2024-03-05");
    EXPECT_THROW(setShortDateFormat("dd/mm"), std::invalid_argument);
    EXPECT_THROW(setShortDateFormat("hh:nn"), std::invalid_argument);
    EXPECT_EQ(shortDateFormat(), "yyyy-mm-dd");  // a refused format changes nothing
    setShortDateFormat("dd/mm/yyyy");
    EXPECT_EQ(shortDateFormat(), "dd/mm/yyyy");
}
