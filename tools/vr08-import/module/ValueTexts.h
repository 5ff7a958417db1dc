#pragma once
// The texts the reference host's converters accept, read without guessing:
// anything outside these forms gives no number. Texts arrive as the module
// hands them over (fields trimmed; angle texts without spaces and quotes,
// degree signs and grave accents turned into '.', apostrophes kept).
//
// Every form takes at most one leading '+' or '-'. An angle of a whole turn or
// more either way (360 degrees, 400 gon) is refused like any unreadable text:
// it is no reading, and the module, which drops spaces, hands "123 45 30" on
// as 1234530. Any number of digits is read: the value is worked out exactly
// in decimal digits and rounded once, to the nearest double, by
// std::from_chars, so a result is the same double on every build. A number
// beyond the range of a double is refused.

#include <cstddef>
#include <optional>
#include <string_view>

namespace ReferenceHost {

// A decimal number: digits with at most one decimal mark, '.' or ',' (for
// example 12.345, 12,345, 12, 12., .5).
std::optional<double> ReadMetres(std::wstring_view text);

// Whether `text`, which ReadMetres reads, is one to three digits (a sign
// before them allowed) that do not start with 0, a decimal mark and exactly
// three digits: "1,300", "-12.500", a number whose mark could as well part its
// thousands. "0,250" could not: nobody writes a zero before the first
// thousands mark. Inline, as every distance read is asked: a text ReadMetres
// reads is digits with one mark at most and a sign at most, so where the mark
// stands tells it.
inline bool ReadMetresMarkMayPartThousands(std::wstring_view text) noexcept {
    constexpr std::size_t kDecimals = 3;
    constexpr std::size_t kMostBefore = 3;
    if (text.size() < kDecimals + 2) return false;
    const std::size_t mark = text.size() - kDecimals - 1;
    if (text[mark] != L'.' && text[mark] != L',') return false;
    const std::size_t first = text[0] == L'+' || text[0] == L'-' ? 1 : 0;
    const std::size_t before = mark - first;
    return before >= 1 && before <= kMostBefore && text[first] != L'0';
}

// Sexagesimal degrees, in decimal degrees:
//   D          whole degrees
//   D.         whole degrees (a degree sign turned into the mark)
//   D.MMSS...  digits after the mark are minutes, seconds, then decimals of
//              the second; missing digits are zeros (12.3 is 12°30')
//   D.M'S      minutes and seconds (one or two digits each) parted by an
//   D.M.S      apostrophe or a mark; seconds may carry decimals (30.5), and
//   D.M' D.M.  may be left out
// Minutes and whole seconds must be below 60. Only '.' is a mark here.
std::optional<double> ReadSexagesimalDegrees(std::wstring_view text);

// Gon (400 to the circle) as a decimal number with '.' as the mark, turned
// into decimal degrees.
std::optional<double> ReadGonAsDegrees(std::wstring_view text);

// Decimal degrees as a decimal number with '.' as the mark.
std::optional<double> ReadDecimalDegrees(std::wstring_view text);

}  // namespace ReferenceHost
