#pragma once
// Numbers as JSON text, written at a pointer: doubles in the shortest form
// that reads back as the same value, in nlohmann-json's layout, and whole
// numbers. The common cases are inline, as a line holds several values and
// a call for each costs a tenth of writing one; the rest is in JsonText.cpp.

#include <emmintrin.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "tools/vr08-import/output/LineBuffer.h"

namespace ReferenceHost {

// The most bytes a number takes ("-1.2345678901234567e-308" is the longest).
inline constexpr std::size_t kJsonNumberBound = 48;
// The most bytes a whole number takes ("-2147483648").
inline constexpr std::size_t kWholeBound = 11;

// What the inline paths below share with JsonText.cpp.
namespace JsonNumberParts {

// The three digits of each number below 1000, zeros first, and after them
// how many remain once the zeros after the last nonzero one are dropped (one
// for 0): the decimals of most values, written in one word.
struct ThreeDigits {
    char digits[3];
    char kept;
};

// The digits of each number below 1000 without the zeros before them (one
// for 0), and after them how many they are: the first three digits of a
// whole part or a line number, written in one word. What comes next starts
// at the count and writes over the byte that holds it.
struct LeadingDigits {
    char digits[3];
    char count;
};

// Both tables in one, so that a value's whole part and decimals are found
// from one address.
struct DigitTables {
    std::array<ThreeDigits, 1000> three;
    std::array<LeadingDigits, 1000> leading;
};
extern const DigitTables kDigitTables;

// A word of digits written as its bytes, the lowest first.
template <class Word>
void PutWord(char* at, Word word) {
    std::memcpy(at, &word, sizeof word);
}

inline std::uint32_t ThreeDigitWord(std::uint64_t number) {
    std::uint32_t word = 0;
    std::memcpy(&word, &kDigitTables.three[static_cast<std::size_t>(number)], sizeof word);
    return word;
}

static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");

inline char* WriteLeadingDigits(char* at, std::uint64_t number) {
    std::uint32_t word = 0;
    std::memcpy(&word, &kDigitTables.leading[static_cast<std::size_t>(number)], sizeof word);
    PutWord(at, word);
    return at + (word >> 24);
}

// `whole` (from 10^6 up to 10^9) as WriteWholeDigits writes it: out of line,
// as few whole parts and line numbers are so long, and each copy of the code
// inline makes the writer's loop longer.
char* WriteWholeMillions(char* at, std::uint32_t whole);

// `whole` (below 10^9) in pieces of three digits, each one look-up and one
// word: the first without the zeros before it. The byte after the end may be
// written over.
inline char* WriteWholeDigits(char* at, std::uint32_t whole) {
    constexpr std::uint32_t kThousand = 1000;
    constexpr std::uint32_t kMillion = kThousand * kThousand;
    if (whole < kThousand) return WriteLeadingDigits(at, whole);
    if (whole >= kMillion) return WriteWholeMillions(at, whole);
    const std::uint32_t high = whole / kThousand;
    at = WriteLeadingDigits(at, high);
    PutWord(at, ThreeDigitWord(whole - high * kThousand));
    return at + 3;
}

// `value` to the nearest whole number in one instruction, rounded as the
// default mode rounds (to nearest, ties to even). NaN, the infinities and
// whatever lies outside 64 bits give the least int64, which no check of a
// match lets through: its quotient is negative.
inline std::int64_t NearestWhole(double value) { return _mm_cvtsd_si64(_mm_set_sd(value)); }

// A value that is not a whole number of thousandths below 10^8, written at
// `at` after its sign; its magnitude too, as the caller has it at hand.
char* WriteOtherNumber(char* at, double value, double magnitude);

}  // namespace JsonNumberParts

// The shortest digits that read back as `value`, written as JSON: with a
// ".0" when they make a whole number, in exponent form below 1e-4 and from
// 1e15 up (1e+16, 1.5e-05); null for what JSON has no number for (NaN and
// infinities). Written at `at`, which must have room for kJsonNumberBound
// bytes: digits go out as whole words, and bytes past the end may be written
// over. Where it ends.
//
// Most values have up to three decimals (12.345, 1.3): found by scaling by
// 10^3, they cost a fraction of the general search for the shortest digits.
// m / 10^3 is the double nearest to the decimal m·10^-3, as both are exact
// and division rounds correctly, so a match reads back as `value`; below
// 10^11 no other m can, and with the zeros after the last nonzero decimal
// dropped, these are the shortest digits. No value between 0 and 10^-3
// matches, and 0 comes out as "0.0": this needs no check of the range
// before it, nor of NaN and the infinities, which NearestWhole turns into a
// number that does not match.
inline char* WriteJsonNumber(char* at, double value) {
    using namespace JsonNumberParts;
    if (std::signbit(value)) *at++ = '-';
    const double magnitude = std::fabs(value);
    constexpr double kThousand = 1e3;
    constexpr double kWholeLimit = 1e8;  // eight whole digits
    const std::int64_t thousandths = NearestWhole(magnitude * kThousand);
    if (static_cast<double>(thousandths) / kThousand == magnitude && !(magnitude >= kWholeLimit)) {
        // The whole part truncated is the thousandths' quotient: m / 10^3
        // that is not whole lies at least 10^-3 from every whole number,
        // far more than rounding it to a double moved it.
        const auto whole = static_cast<std::uint64_t>(static_cast<std::int64_t>(magnitude));
        const std::uint64_t decimals = static_cast<std::uint64_t>(thousandths) - whole * 1000;
        if (whole < 1000) [[likely]]
            at = WriteLeadingDigits(at, whole);
        else
            at = WriteWholeDigits(at, static_cast<std::uint32_t>(whole));
        *at = '.';
        PutWord(at + 1, ThreeDigitWord(decimals));
        return at + 1 + kDigitTables.three[static_cast<std::size_t>(decimals)].kept;
    }
    return WriteOtherNumber(at, value, magnitude);
}

void AppendJsonNumber(std::string& out, double value);
inline void AppendJsonNumber(LineBuffer& out, double value) {
    out.EndAt(WriteJsonNumber(out.Room(kJsonNumberBound), value));
}

// `value` in decimal digits, written at `at`, which must have room for
// kWholeBound bytes: up to nine digits go out as words, and bytes past the
// end may be written over. Where it ends.
inline char* WriteWhole(char* at, int value) {
    constexpr int kPiecesEnd = 1000000000;  // 10^9
    if (value < 0 || value >= kPiecesEnd) return std::to_chars(at, at + kWholeBound, value).ptr;
    return JsonNumberParts::WriteWholeDigits(at, static_cast<std::uint32_t>(value));
}

// A whole number in decimal digits, as JSON and the messages both write it.
template <class Text>
void AppendWhole(Text& out, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out += std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

}  // namespace ReferenceHost
