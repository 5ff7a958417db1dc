#pragma once
// What the module's reading of a record's attribute field hides: it sends
// the characters after '%' as year, month and day unchecked, and counts the
// code position in the field trimmed of its blanks. Both stay so; the host
// says where a user would be surprised.

#include <optional>
#include <string>
#include <string_view>

namespace ReferenceHost {

// Whether `sent` (the date as the module sent it) is eight digits YYYYMMDD
// naming a day of the Gregorian calendar.
bool IsCalendarDate(std::string_view sent);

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
