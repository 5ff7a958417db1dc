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

namespace ReferenceHost {

// `text` quoted and escaped.
void AppendJsonString(std::string& out, std::string_view text);

// The shortest digits that read back as `value`, written as JSON: with a
// ".0" when they make a whole number, in exponent form below 1e-4 and from
// 1e15 up (1e+16, 1.5e-05); null for what JSON has no number for (NaN and
// infinities).
void AppendJsonNumber(std::string& out, double value);

// A whole number in decimal digits, as JSON and the messages both write it.
inline void AppendWhole(std::string& out, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace ReferenceHost
