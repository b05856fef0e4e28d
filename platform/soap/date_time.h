#pragma once

#include "platform/soap/remotable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zulka::soap {

// An xs:dateTime as written: the zone is kept exactly (none, "Z" or an offset) and the fraction
// of a second keeps its digits, so a value read and written again is unchanged.
class DateTimeHolder : public TRemotable {
public:
    enum class Zone : std::uint8_t { None, Utc, Offset };

    DateTimeHolder() = default;
    // Throws SoapError for text that is not an xs:dateTime.
    static std::unique_ptr<DateTimeHolder> parse(std::string_view text);

    std::string toString() const;

    int year() const noexcept { return year_; }
    int month() const noexcept { return month_; }
    int day() const noexcept { return day_; }
    int hour() const noexcept { return hour_; }
    int minute() const noexcept { return minute_; }
    int second() const noexcept { return second_; }
    const std::string& fractionDigits() const noexcept { return fraction_; }
    Zone zone() const noexcept { return zone_; }
    int offsetMinutes() const noexcept { return offsetMinutes_; }

    bool operator==(const DateTimeHolder& other) const noexcept;

private:
    int year_ = 1899, month_ = 12, day_ = 30, hour_ = 0, minute_ = 0, second_ = 0;
    std::string fraction_;
    Zone zone_ = Zone::None;
    int offsetMinutes_ = 0;
    bool negativeOffset_ = false;  // kept apart so that "-00:00" stays as written
};

}  // namespace zulka::soap
