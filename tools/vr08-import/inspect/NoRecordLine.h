#pragma once
// Whether a line that gave no record looks like one all the same, and what
// the host can tell of why. A line looks like a record when, cut as the
// module cuts it (at '|', trimmed), its type field holds a type-like code (3
// to 7 digits, blanks among them, starting with 0 for a station or 2 for an
// observation: "210100", "21 010"), or a field a place or two from the type
// field holds a whole type code (five digits starting with 0 or 2), where a
// name holding a '|' or a field left out moves it; or it is a record in all
// but its kind (five digits in the type field, starting otherwise); and when
// it would look so if ';', a tab or ',' parted its fields instead. So a
// record cut short, one without its point number, one with a mistyped type
// code, one of a kind the module reads not, and one written with another
// separator are named. The instrument's header lines, notes and
// rows of column titles hold no such code and are not.

#include <optional>
#include <string>
#include <string_view>

namespace ReferenceHost {

// Why the module took no record from `line`, a line that looks like one ("4
// fields, where a record has at least 9 (type field \"00111\")"), fields
// counted from 1, with what helps where the cause is plain: a line that
// `endsUnended` (the file's last, no line end after it) was cut short, one
// of 8 fields whose last is not empty lacks the "|" that ends a record. None
// when it does not look like one.
std::optional<std::string> WhyNoRecord(std::wstring_view line, bool endsUnended = false);

}  // namespace ReferenceHost
