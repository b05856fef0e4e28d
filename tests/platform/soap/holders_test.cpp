/*
 * Tests for the SOAP value holders and the base64 helpers. DateTimeHolder and DecimalHolder must
 * give back accepted text unchanged, and throw SoapError on text outside XML Schema's date-time
 * and decimal forms. Base64 is checked in both directions, including line breaks and bad padding.
 */
#include "platform/soap/base64.h"
#include "platform/soap/date_time.h"
#include "platform/soap/decimal.h"
#include "platform/soap/soap_error.h"

#include <gtest/gtest.h>

namespace zulka::soap {
namespace {

// The text comes back exactly as written: no zone, Z, or a numeric offset; all fraction digits;
// 24:00:00; a negative year; and a five-digit year.
TEST(DateTimeHolder, KeepsTheZoneAndFractionExactlyAsWritten)
{
    for (const char* text : {"2024-05-06T07:08:09", "2024-05-06T07:08:09Z",
                             "2024-05-06T07:08:09-03:30", "2024-02-29T23:59:59.1234567+14:00",
                             "1899-12-30T00:00:00.000-00:00", "2024-05-06T24:00:00",
                             "-0044-03-15T12:00:00", "12024-01-01T00:00:00"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DateTimeHolder::parse(text)->toString(), text);
    }
    const auto offset = DateTimeHolder::parse("2024-05-06T07:08:09-03:30");
    EXPECT_EQ(offset->zone(), DateTimeHolder::Zone::Offset);
    // The offset -03:30 is -(3 × 60 + 30) = -210 minutes.
    EXPECT_EQ(offset->offsetMinutes(), -210);
    EXPECT_EQ(DateTimeHolder::parse("2024-05-06T07:08:09")->zone(), DateTimeHolder::Zone::None);
}

// Refused texts include: a date alone, 29 February in 2023, month 13, 24:00 with seconds or a
// fraction, year 0000, a leading zero or three digits in the year, an offset past 14:00, an empty
// fraction, trailing text, and a space in place of T.
TEST(DateTimeHolder, RefusesWhatIsNotAnXmlDateTime)
{
    for (const char* text : {"", "2024-05-06", "2023-02-29T00:00:00", "2024-13-01T00:00:00",
                             "2024-05-06T24:00:01", "2024-05-06T24:00:00.5", "0000-01-01T00:00:00",
                             "02024-01-01T00:00:00", "924-01-01T00:00:00", "2024-05-06T07:08:09+15:00",
                             "2024-05-06T07:08:09.", "2024-05-06T07:08:09Zjunk",
                             "2024-05-06 07:08:09"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(DateTimeHolder::parse(text), SoapError);
    }
}

// A leading plus sign, a trailing point, a missing integer part and trailing zeros are all kept as
// written.
TEST(DecimalHolder, KeepsEveryDigit)
{
    for (const char* text : {"123456789012345678901234567.890", "-0.000000000000000000000000000001",
                             "+42", "7.", ".5"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DecimalHolder::parse(text)->toString(), text);
    }
    // Whitespace around the number is dropped, but the digits, including the trailing zero, stay.
    EXPECT_EQ(DecimalHolder::parse(" 1.50\n")->toString(), "1.50");
    EXPECT_EQ(DecimalHolder::fromInteger(-12)->toString(), "-12");
}

TEST(DecimalHolder, RefusesWhatIsNotAnXmlDecimal)
{
    for (const char* text : {"", "-", ".", "1e5", "1.2.3", "NaN", "1,5", "12 3"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(DecimalHolder::parse(text), SoapError);
    }
}

// The cases cover input lengths of 0, 1, 2 and 3 bytes, so both padding forms are exercised, plus
// bytes with the high bit set.
TEST(Base64, EncodesAndDecodesEveryTailLength)
{
    const struct {
        ByteArray bytes;
        const char* text;
    } cases[] = {{{}, ""},
                 {{'f'}, "Zg=="},
                 {{'f', 'o'}, "Zm8="},
                 {{'f', 'o', 'o'}, "Zm9v"},
                 {{0xFF, 0x00, 0xFE, 0x7F}, "/wD+fw=="}};
    for (const auto& c : cases) {
        std::string text;
        appendBase64(text, c.bytes);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(decodeBase64(c.text), c.bytes);
    }
    // Line breaks inside the text are skipped, so two quartets split by CRLF decode to five bytes.
    EXPECT_EQ(decodeBase64("Zm9v\r\nZm8="), (ByteArray{'f', 'o', 'o', 'f', 'o'}));
    EXPECT_THROW(decodeBase64("Zm9v!"), SoapError);
    // Data after the padding is refused.
    EXPECT_THROW(decodeBase64("Zg==Zg"), SoapError);
    // Padding missing or wrong, or padding that leaves bits set.
    for (const char* text : {"Z", "Zg", "Zg=", "Zg===", "Zh==", "Zm9=", "=Zm9", "Zm=v"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(decodeBase64(text), SoapError);
    }
}

}  // namespace
}  // namespace zulka::soap
