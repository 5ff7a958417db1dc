#pragma once
// Why a line that gave no record looks like one all the same, told from its
// fields (cut at '|' and trimmed, as the module cuts them): it holds a type
// code of a record kind, five digits starting with 0 (a station) or 2 (an
// observation), as its type field or a place or two from it, where a name
// holding a '|' or a field left out moves it. Lines of another kind (notes,
// the instrument's headers, a row of column titles) hold none.

#include <optional>
#include <string>
#include <vector>

namespace ReferenceHost {

// What the host can tell of why the module took no record from a line that
// looks like one ("4 fields, where a record has at least 9 (type field
// \"00111\")"), fields counted from 1; none when it does not look like one.
std::optional<std::string> WhyNoRecord(const std::vector<std::wstring>& fields);

}  // namespace ReferenceHost
