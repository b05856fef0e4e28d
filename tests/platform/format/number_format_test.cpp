// The number formats against values that catch rounding, negative zero, large values and the
// separators, each table row with the text the user must see.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/format/format_float.h"
#include "platform/format/number_format.h"

namespace zulka::format {
namespace {

// Separators::brazilian() is expected to equal both the library's starting default and what
// QLocale gives for Portuguese (Brazil), as the tests below check.
const Separators kBrazil = Separators::brazilian();
// The first character is the decimal mark and the second the group mark: with kUs, 1234567.5 to
// two decimals becomes "1,234,567.50".
const Separators kUs{QLatin1Char('.'), QLatin1Char(',')};

// Each value is checked twice: fixedText comes from fixed, which never groups digits, and
// numberText from number, which adds a group mark every three integer digits.
struct FixedCase {
    double value;
    int decimals;
    const char* fixedText;
    const char* numberText;
};

TEST(NumberFormat, FixedAndNumberUnderBrazilianSeparators) {
    // Rows such as 1.005 and 0.125 test rounding half away from zero on the decimal a user types,
    // and 999.995 carries into a fourth integer digit, so number must then add a group mark.
    const FixedCase cases[] = {
        {1234567.5, 2, "1234567,50", "1.234.567,50"},
        {0, 2, "0,00", "0,00"},
        {-0.0, 2, "0,00", "0,00"},                    // negative zero has no sign
        {-0.004, 2, "0,00", "0,00"},                  // rounds to zero: no sign either
        {-0.005, 2, "-0,01", "-0,01"},                // half away from zero
        {2.675, 2, "2,68", "2,68"},                   // stored as 2.67499999..., typed as 2,675
        {1.005, 2, "1,01", "1,01"},
        {0.125, 2, "0,13", "0,13"},
        {999.995, 2, "1000,00", "1.000,00"},          // the carry reaches a new group
        {-1234.5, 0, "-1235", "-1.235"},
        {0.5, 0, "1", "1"},
        {123, 0, "123", "123"},
        {1000, 0, "1000", "1.000"},
        {100, 3, "100,000", "100,000"},
        {1e20, 2, "100000000000000000000,00", "100.000.000.000.000.000.000,00"},
        {-9007199254740993.0, 0, "-9007199254740992", "-9.007.199.254.740.992"},  // nearest double
        {123456789.123456, 4, "123456789,1235", "123.456.789,1235"},
        {0.000001, 2, "0,00", "0,00"},
        {1e-7, 7, "0,0000001", "0,0000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with " << c.decimals << " decimals");
        // toStdString makes EXPECT_EQ compare the text with the row's char pointer as a string,
        // not as an address.
        EXPECT_EQ(fixed(c.value, c.decimals, kBrazil).toStdString(), c.fixedText);
        EXPECT_EQ(number(c.value, c.decimals, kBrazil).toStdString(), c.numberText);
    }
}

// The separators passed in are used as given, even an unusual group mark such as an apostrophe,
// and fromLocale reads both marks from a QLocale.
TEST(NumberFormat, OtherSeparatorsAreHonoured) {
    EXPECT_EQ(number(1234567.5, 2, kUs), "1,234,567.50");
    EXPECT_EQ(fixed(-3.14159, 3, kUs), "-3.142");
    const Separators swiss{QLatin1Char('.'), QLatin1Char('\'')};
    EXPECT_EQ(number(1234567.5, 1, swiss), "1'234'567.5");
    EXPECT_EQ(Separators::fromLocale(QLocale(QLocale::Portuguese, QLocale::Brazil)), kBrazil);
    EXPECT_EQ(Separators::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates)), kUs);
}

// Separators::current() serves every call made without a Separators argument, so this test needs
// the Brazilian default on entry and hands it back unchanged.
TEST(NumberFormat, TheLibraryDefaultIsBrazilianAndCanBeReplacedForAScope) {
    EXPECT_EQ(Separators::current(), kBrazil);
    EXPECT_EQ(fixed(1.5, 2), "1,50");
    {
        // ScopedSeparators replaces the current separators until it is destroyed at the closing
        // brace; the check after the block expects the Brazilian marks back.
        ScopedSeparators us(kUs);
        EXPECT_EQ(number(1234.5, 2), "1,234.50");
    }
    EXPECT_EQ(number(1234.5, 2), "1.234,50");
}

// general picks the digits itself: at most fifteen significant digits, trailing zeros dropped and
// never an exponent, so 123456789012345678 keeps 123456789012346 padded with zeros, and -1e-300 is
// written out to 300 decimal places.
TEST(NumberFormat, GeneralAndNonFiniteValues) {
    EXPECT_EQ(general(0.1, kBrazil), "0,1");
    EXPECT_EQ(general(-1234.5, kBrazil), "-1234,5");
    EXPECT_EQ(general(-0.0, kBrazil), "0");
    EXPECT_EQ(general(1e20, kBrazil), "100000000000000000000");
    // Fifteen significant digits: the binary noise of a sum goes, as a reader expects.
    EXPECT_EQ(general(0.1 + 0.2, kBrazil), "0,3");
    EXPECT_EQ(general(1.0 / 3, kBrazil), "0,333333333333333");
    EXPECT_EQ(general(-2.0 / 3 * 1e6, kBrazil), "-666666,666666667");
    EXPECT_EQ(general(123456789012345678.0, kBrazil), "123456789012346000");
    EXPECT_EQ(general(1.5e-7, kBrazil), "0,00000015");
    EXPECT_EQ(general(-1e-300, kBrazil), "-0," + QString(299, '0') + "1");
    // Non-finite values skip decimals, separators and pattern: fixed, number and formatFloat all
    // give INF, -INF or NAN.
    EXPECT_EQ(fixed(std::numeric_limits<double>::infinity(), 2, kBrazil), "INF");
    EXPECT_EQ(number(-std::numeric_limits<double>::infinity(), 2, kBrazil), "-INF");
    EXPECT_EQ(formatFloat("#,##0.00", std::nan(""), kBrazil), "NAN");
}

struct PatternCase {
    const char* pattern;
    double value;
    const char* expected;
};

// A comma anywhere turns grouping on, # shows a digit only when needed and 0 always, and up to
// three sections split by semicolons serve positive, negative and zero values, the zero section
// being chosen when the rounded value is zero.
TEST(FormatFloat, DisplayPatterns) {
    const PatternCase cases[] = {
        {"#,##0.000", 1234.5, "1.234,500"},
        {"#,##0.000", 0, "0,000"},
        {"#,##0.000", -0.0004, "0,000"},              // rounds to zero: no minus sign
        {"#,##0.000", -1234567.0005, "-1.234.567,001"},
        {"#,##0.000", 1234567890123.0, "1.234.567.890.123,000"},  // digits beyond the placeholders
        {"##,###,##0.00", 1234567.891, "1.234.567,89"},
        {"##,###,##0.00", 0.5, "0,50"},
        {"##,###,##0.00", 2.675, "2,68"},
        {"Total:,0", 1234567, "Total:1.234.567"},
        {"Total:,0", -1234567, "Total:-1.234.567"},
        {"Total:,0", 0.4, "Total:0"},
        {"0", 1234567, "1234567"},                    // no comma: no separators
        {"#", 0, ""},
        {"#.##", 0.5, ",5"},
        {"0.##", 1, "1"},                             // no decimals left: no separator
        {"0.0#", 1.25, "1,25"},
        {"0.0#", 1.2, "1,2"},
        {"000", 7, "007"},
        {"00-00", 1234, "12-34"},
        {"\"R$ \"#,##0.00", 1500, "R$ 1.500,00"},
        {"'0.#' 0", 5, "0.# 5"},                      // quoted placeholders are literal text
        {"#,##0.00;(#,##0.00)", -1500.5, "(1.500,50)"},
        {"#,##0.00;(#,##0.00)", 1500.5, "1.500,50"},
        {"#,##0.00;(#,##0.00);zero", 0, "zero"},
        {"#,##0.00;(#,##0.00);zero", -0.001, "zero"},
        {"#,##0.00;", -2, "-2,00"},                   // empty negative section: the first, signed
        {"", 1234.5, "1234,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " with " << c.value);
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.pattern), c.value, kBrazil).toStdString(), c.expected);
    }
}

// The '.' and ',' in a pattern only mark where decimals and grouping go; the characters written
// come from the Separators argument.
TEST(FormatFloat, SeparatorsComeFromTheSettingsNotThePattern) {
    EXPECT_EQ(formatFloat("#,##0.000", 1234.5, kUs), "1,234.500");
    EXPECT_EQ(formatFloat("Total:,0", 1234567, kUs), "Total:1,234,567");
}

}  // namespace
}  // namespace zulka::format
