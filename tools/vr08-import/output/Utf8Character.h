#pragma once
// Where a text the writers escape holds a well-formed UTF-8 character and
// where a broken one: the JSON and the HTML writers replace each maximal
// part of a broken character with U+FFFD, as a reader of either would.

#include <cstddef>
#include <string_view>

namespace ReferenceHost {

// U+FFFD in UTF-8.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// How many bytes at `at` form one well-formed character of two or more bytes
// (Unicode's table of well-formed UTF-8); 0 when they do not, with `part`
// set to the length of the broken part to replace (1 for an ASCII byte).
std::size_t Utf8CharacterAt(std::string_view text, std::size_t at, std::size_t& part);

}  // namespace ReferenceHost
