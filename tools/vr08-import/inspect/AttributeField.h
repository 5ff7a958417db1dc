#pragma once
// What the module's reading of a record's attribute field hides: it sends
// the characters after '%' as year, month and day unchecked, and counts the
// code position in the field trimmed of its blanks. Both stay so; the host
// says where a user would be surprised.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace ReferenceHost {

// Whether `sent`, eight digits YYYYMMDD with a year above 0, a month of 1 to
// 12 and a day from 29 on, names a day of the Gregorian calendar.
bool IsLateCalendarDay(std::string_view sent);

// What the date `sent` (as the module sent it) shows without its year: no
// calendar date, one, or a day from 29 on that its month and year decide.
enum class DateLook { NoDate, Date, LateDay };

// Inline, as it is asked of every record with a date: the eight characters
// are tested as digits all at once, in one 64-bit word, and every month has
// 28 days.
inline DateLook LookAtDate(std::string_view sent) {
    constexpr std::size_t kDigits = 8;
    constexpr std::uint64_t kZeros = 0x3030303030303030u;
    constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0u;
    constexpr std::uint64_t kSixes = 0x0606060606060606u;
    if (sent.size() != kDigits) return DateLook::NoDate;
    std::uint64_t word = 0;
    std::memcpy(&word, sent.data(), kDigits);
    // Every byte 0x30 to 0x3F, and none past '9' once six is added to it.
    if ((word & kHighNibbles) != kZeros) return DateLook::NoDate;
    if (((word - kZeros + kSixes) & kHighNibbles) != 0) return DateLook::NoDate;
    const auto digit = [&](std::size_t at) { return static_cast<unsigned char>(sent[at]) - '0'; };
    const int month = digit(4) * 10 + digit(5);
    const int day = digit(6) * 10 + digit(7);
    if (std::memcmp(sent.data(), "0000", 4) == 0 || month < 1 || month > 12 || day < 1)
        return DateLook::NoDate;
    return day <= 28 ? DateLook::Date : DateLook::LateDay;
}

// Whether `sent` (the date as the module sent it) is eight digits YYYYMMDD
// naming a day of the Gregorian calendar.
inline bool IsCalendarDate(std::string_view sent) {
    const DateLook look = LookAtDate(sent);
    return look == DateLook::Date || (look == DateLook::LateDay && IsLateCalendarDay(sent));
}

// The warning for a date sent as `sent` that is no calendar date; the date as
// written is taken from `attributes` (the field, trimmed) where it is known.
std::string NotADate(std::string_view sent, std::optional<std::wstring_view> attributes);

// Whether the attribute field of the line `lineBytes` may start with a blank:
// its first byte is white space in ASCII or a byte of a code page's upper
// half, any of which may be one. Saves decoding the lines that cannot.
bool MayStartWithBlank(std::string_view lineBytes);

// The warning for a code the module did not read because the blanks at the
// start of `field` (the attribute field as written) were trimmed before it
// counted `position` (1-based): the trimmed field is too short for it, the
// written one is not. None otherwise.
std::optional<std::string> CodeAfterBlanks(std::wstring_view field, int position);

}  // namespace ReferenceHost
