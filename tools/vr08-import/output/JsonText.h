#pragma once
// JSON text appended to a string, without building a document: strings in
// UTF-8 with only '"', '\' and control characters escaped (bytes that are not
// UTF-8 become U+FFFD, one for each maximal part of a broken character), and
// numbers in the shortest form that reads back as the same double. Strings
// come out as nlohmann-json's dump wrote them, and numbers in its layout; its
// digits were not always the shortest (321.31053000000003 for 321.31053), and
// there these are.

#include <charconv>
#include <string>
#include <string_view>

#include "tools/vr08-import/output/LineBuffer.h"

namespace ReferenceHost {

// The most bytes a text of `size` bytes takes quoted and escaped: six for a
// byte written as \u00XX, and the quotes.
constexpr std::size_t JsonStringBound(std::size_t size) { return 6 * size + 2; }
// The most bytes a number takes ("-1.2345678901234567e-308" is the longest).
inline constexpr std::size_t kJsonNumberBound = 48;

// `text` quoted and escaped, written at `at`; where it ends.
char* WriteJsonString(char* at, std::string_view text);
void AppendJsonString(std::string& out, std::string_view text);
inline void AppendJsonString(LineBuffer& out, std::string_view text) {
    out.EndAt(WriteJsonString(out.Room(JsonStringBound(text.size())), text));
}

// The shortest digits that read back as `value`, written as JSON: with a
// ".0" when they make a whole number, in exponent form below 1e-4 and from
// 1e15 up (1e+16, 1.5e-05); null for what JSON has no number for (NaN and
// infinities). Written at `at`, which must have room for kJsonNumberBound
// bytes: digits go out as whole words, and bytes past the end may be written
// over. Where it ends.
char* WriteJsonNumber(char* at, double value);
void AppendJsonNumber(std::string& out, double value);
inline void AppendJsonNumber(LineBuffer& out, double value) {
    out.EndAt(WriteJsonNumber(out.Room(kJsonNumberBound), value));
}

// `value` in decimal digits, written at `at`, which must have room for
// kWholeBound bytes: up to eight digits go out as one word, and bytes past
// the end may be written over. Where it ends.
inline constexpr std::size_t kWholeBound = 11;  // "-2147483648"
char* WriteWhole(char* at, int value);

// A whole number in decimal digits, as JSON and the messages both write it.
template <class Text>
void AppendWhole(Text& out, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out += std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

}  // namespace ReferenceHost
