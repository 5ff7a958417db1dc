#pragma once
// What the program looks at in a line beyond what the module reads: the
// fields of a line cut at a separator other than '|', trimmed as the module
// trims them, to tell a record written with the wrong one; and the untrimmed
// form of one field, for what trimming hid.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fieldfile/Fields.h"

namespace ReferenceHost {

std::wstring_view TrimmedView(std::wstring_view text);

// The trimmed fields of `line` cut at `separator`, the first `limit` of them
// at most; a line always has one.
std::vector<std::wstring> SplitTrimmed(std::wstring_view line,
                                       wchar_t separator = FieldFile::kSeparator,
                                       std::size_t limit = std::wstring_view::npos);

// Field `index` (0-based) of `line` as written, untrimmed; none when the
// line has fewer fields.
std::optional<std::wstring_view> FieldAsWritten(std::wstring_view line, std::size_t index);

// The subtype character (the second) of the type code of `line`, a line in a
// single-byte code page; none when field 2 is no five-character code.
std::optional<char> SubtypeCharacter(std::string_view line) noexcept;

}  // namespace ReferenceHost
