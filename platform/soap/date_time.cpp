/*
 * Reads and writes xs:dateTime text field by field so that a value survives a round trip
 * unchanged. A small cursor walks the trimmed text and throws SoapError at the first character
 * that does not fit. parse fills a DateTimeHolder in the order year, date, time, fraction and
 * zone, then checks all ranges once at the end. toString writes the same fields back, keeping the
 * fraction digits and the zone's form.
 */
#include "platform/soap/date_time.h"

#include "platform/soap/soap_error.h"
#include "platform/soap/xml_text.h"

#include <cstdio>

namespace zulka::soap {
namespace {

class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    // Exactly count digits are required: a shorter run fails rather than ending the number early.
    int digits(std::size_t count)
    {
        int value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (pos_ >= text_.size() || text_[pos_] < '0' || text_[pos_] > '9')
                fail();
            value = value * 10 + (text_[pos_++] - '0');
        }
        return value;
    }
    void expect(char c)
    {
        if (pos_ >= text_.size() || text_[pos_] != c)
            fail();
        ++pos_;
    }
    // Consumes the character only when it is there, for the optional parts.
    bool take(char c)
    {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool atZero() const { return pos_ < text_.size() && text_[pos_] == '0'; }
    bool atDigit() const { return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; }
    bool atEnd() const { return pos_ == text_.size(); }
    [[noreturn]] void fail() const
    {
        throw SoapError("text that is not an xs:dateTime");
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Negative years count from 1 BCE as year -1, so 1 BCE is a leap year like year 0 would be.
    const int astronomical = year < 0 ? year + 1 : year;
    const bool leap = (astronomical % 4 == 0 && astronomical % 100 != 0) || astronomical % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

std::unique_ptr<DateTimeHolder> DateTimeHolder::parse(std::string_view text)
{
    Cursor in(trimmedXmlText(text));
    auto value = std::make_unique<DateTimeHolder>();
    // Years have four digits or more (no leading zero then), may be negative, and are never
    // 0000: XML Schema has no year zero, and a peer refuses a dateTime that has one.
    const bool negativeYear = in.take('-');
    std::size_t yearDigits = 0;
    int year = 0;
    const bool leadingZero = in.atZero();
    // Digits are read one at a time so their count is known, and stopping after nine keeps the
    // year within int range.
    while (in.atDigit()) {
        if (++yearDigits > 9)
            in.fail();
        year = year * 10 + in.digits(1);
    }
    // "999" fails as too short, "01999" for its leading zero and "0000" as year zero, while "0999"
    // passes.
    if (yearDigits < 4 || (yearDigits > 4 && leadingZero) || year == 0)
        in.fail();
    value->year_ = negativeYear ? -year : year;
    in.expect('-');
    value->month_ = in.digits(2);
    in.expect('-');
    value->day_ = in.digits(2);
    in.expect('T');
    value->hour_ = in.digits(2);
    in.expect(':');
    value->minute_ = in.digits(2);
    in.expect(':');
    value->second_ = in.digits(2);
    if (in.take('.')) {
        if (!in.atDigit())
            in.fail();
        // The fraction is kept as digit characters, trailing zeros included.
        while (in.atDigit())
            value->fraction_ += static_cast<char>('0' + in.digits(1));
    }
    if (in.take('Z')) {
        value->zone_ = Zone::Utc;
    } else if (!in.atEnd()) {
        // Anything other than "Z" or the end must be a sign: the comma expression calls
        // expect('-'), which fails on any other character, and yields -1.
        const int sign = in.take('+') ? 1 : (in.expect('-'), -1);
        const int hours = in.digits(2);
        in.expect(':');
        const int minutes = in.digits(2);
        // Offsets run up to ±14:00, so +14:30 and +13:60 fail.
        if (hours > 14 || minutes > 59 || (hours == 14 && minutes != 0))
            in.fail();
        value->zone_ = Zone::Offset;
        value->offsetMinutes_ = sign * (hours * 60 + minutes);
        // Recorded apart because "-00:00" gives an offset of 0 minutes, which alone could not
        // carry the sign.
        value->negativeOffset_ = sign < 0;
    }
    // Day limits depend on month and leap year, so a 29 February in a year not divisible by four
    // fails here.
    if (!in.atEnd() || value->month_ < 1 || value->month_ > 12 || value->day_ < 1 ||
        value->day_ > daysInMonth(value->year_, value->month_) || value->hour_ > 24 ||
        value->minute_ > 59 || value->second_ > 59 ||
        // 24:00:00 is the end of the day, written as such
        (value->hour_ == 24 && (value->minute_ != 0 || value->second_ != 0 ||
                                value->fraction_.find_first_not_of('0') != std::string::npos)))
        in.fail();
    return value;
}

std::string DateTimeHolder::toString() const
{
    char buffer[32];
    // The sign is written apart from the digits so that year -45 comes out as "-0045" instead of
    // "-045".
    std::snprintf(buffer, sizeof buffer, "%s%04d-%02d-%02dT%02d:%02d:%02d", year_ < 0 ? "-" : "",
                  year_ < 0 ? -year_ : year_, month_, day_, hour_, minute_, second_);
    std::string text = buffer;
    if (!fraction_.empty())
        text += '.' + fraction_;
    if (zone_ == Zone::Utc) {
        text += 'Z';
    } else if (zone_ == Zone::Offset) {
        const int magnitude = offsetMinutes_ < 0 ? -offsetMinutes_ : offsetMinutes_;
        // The magnitude comes from the minutes and the sign from the kept flag, so "-00:00" is
        // written back as it was read.
        std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", negativeOffset_ ? '-' : '+',
                      magnitude / 60, magnitude % 60);
        text += buffer;
    }
    return text;
}

bool DateTimeHolder::operator==(const DateTimeHolder& other) const noexcept
{
    // Compares the written form, so the same instant as "Z" and "+00:00", or with fraction ".5"
    // and ".50", is unequal.
    return year_ == other.year_ && month_ == other.month_ && day_ == other.day_ &&
           hour_ == other.hour_ && minute_ == other.minute_ && second_ == other.second_ &&
           fraction_ == other.fraction_ && zone_ == other.zone_ &&
           offsetMinutes_ == other.offsetMinutes_ && negativeOffset_ == other.negativeOffset_;
}

}  // namespace zulka::soap
