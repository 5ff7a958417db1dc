#pragma once
// A CSV cell's number: the shortest text that reads back as the same double,
// as std::to_chars gives it (whole numbers without a decimal part, the
// exponent form where it is shorter), with the decimal mark asked for.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace ReferenceHost {

// The most bytes a number takes ("-1.2345678901234567e-308").
inline constexpr std::size_t kCsvNumberBound = 32;

namespace CsvNumberParts {

// A value from 1 up to 10^15 that is not a whole number, as fmt writes it
// ("{}"): the shortest digits too, in fixed form, as to_chars writes them
// there (the exponent form is longer), in a third of the work. Where it ends.
char* PutFraction(char* at, double value);

// Any value: to_chars, or PutFraction where it writes the same; with the
// mark put in.
inline char* PutAnyNumber(char* at, double value, char decimalMark) {
    char* const start = at;
    const double magnitude = std::fabs(value);
    constexpr double kFixedLimit = 1e15;
    char* const end =
        magnitude >= 1 && magnitude < kFixedLimit && magnitude != std::trunc(magnitude)
            ? PutFraction(at, value)
            : std::to_chars(at, at + kCsvNumberBound, value).ptr;
    if (decimalMark != '.')
        for (char* c = start; c != end; ++c)
            if (*c == '.') *c = decimalMark;
    return end;
}

}  // namespace CsvNumberParts

// At `at`, which has room for kCsvNumberBound bytes; where it ends.
//
// Most values are whole numbers of thousandths below 10^8 (12.345, 1.3):
// those are found by scaling and written digit by digit. The double nearest
// to m·10^-3 there is m / 10^3, and its shortest digits are m's with the
// zeros after the last nonzero decimal dropped: no shorter decimal lies
// within its rounding, so to_chars writes the same, in fixed form, which is
// never longer than the exponent form for them but for whole numbers from
// 10^5 up (100000 is 1e+05), left to to_chars.
inline char* PutCsvNumber(char* at, double value, char decimalMark) {
    using namespace CsvNumberParts;
    constexpr double kThousand = 1e3;
    constexpr double kWholeLimit = 1e8;
    constexpr std::uint64_t kLongestWhole = 100000;
    const double magnitude = std::fabs(value);
    // Also false for NaN and the infinities.
    if (!(magnitude < kWholeLimit)) return PutAnyNumber(at, value, decimalMark);
    // The magnitude is not negative, so adding a half rounds to nearest; a
    // value the rounding moved is no whole number of thousandths and goes to
    // to_chars below. Signed, below 10^11: each way between the double and
    // the integer is then one instruction, where unsigned takes a branch.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    const auto rounded = static_cast<std::int64_t>(magnitude * kThousand + 0.5);
    if (static_cast<double>(rounded) / kThousand != magnitude)
        return PutAnyNumber(at, value, decimalMark);
    const auto thousandths = static_cast<std::uint64_t>(rounded);
    const std::uint64_t whole = thousandths / 1000;
    std::uint64_t decimals = thousandths % 1000;
    if (decimals == 0 && whole >= kLongestWhole) return PutAnyNumber(at, value, decimalMark);
    if (std::signbit(value)) *at++ = '-';
    // Below 10^8: eight digits at most, which kCsvNumberBound leaves room for.
    at = std::to_chars(at, at + kCsvNumberBound, static_cast<std::uint32_t>(whole)).ptr;
    if (decimals == 0) return at;
    *at++ = decimalMark;
    int digits = 3;
    while (decimals % 10 == 0) {
        decimals /= 10;
        --digits;
    }
    for (int place = digits - 1; place >= 0; --place) {
        at[place] = static_cast<char>('0' + decimals % 10);
        decimals /= 10;
    }
    return at + digits;
}

}  // namespace ReferenceHost
