#include "tools/vr08-import/output/JsonText.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace ReferenceHost {
namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The bytes that may follow `lead` as the second of a well-formed character
// (Unicode's table of well-formed UTF-8), and how many follow in all.
struct LeadByte {
    std::size_t following;  // 0: not a lead byte
    unsigned char low, high;
};

LeadByte LeadOf(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {1, 0x80, 0xBF};
    if (byte == 0xE0) return {2, 0xA0, 0xBF};
    if (byte == 0xED) return {2, 0x80, 0x9F};  // no surrogates
    if (byte >= 0xE1 && byte <= 0xEF) return {2, 0x80, 0xBF};
    if (byte == 0xF0) return {3, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {3, 0x80, 0xBF};
    if (byte == 0xF4) return {3, 0x80, 0x8F};
    return {0, 0, 0};
}

// How many bytes at `at` form one well-formed character; 0 when they do not,
// with `part` set to the length of the broken part to replace.
std::size_t CharacterAt(std::string_view text, std::size_t at, std::size_t& part) {
    const LeadByte lead = LeadOf(static_cast<unsigned char>(text[at]));
    part = 1;
    if (lead.following == 0) return 0;
    for (std::size_t k = 1; k <= lead.following; ++k) {
        if (at + k >= text.size()) return 0;
        const auto byte = static_cast<unsigned char>(text[at + k]);
        const bool fits = k == 1 ? byte >= lead.low && byte <= lead.high : (byte & 0xC0) == 0x80;
        if (!fits) return 0;
        part = k + 1;
    }
    return lead.following + 1;
}

char* Put(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

char* WriteEscaped(char* at, unsigned char byte) {
    switch (byte) {
        case '"':
            return Put(at, "\\\"");
        case '\\':
            return Put(at, "\\\\");
        case '\b':
            return Put(at, "\\b");
        case '\t':
            return Put(at, "\\t");
        case '\n':
            return Put(at, "\\n");
        case '\f':
            return Put(at, "\\f");
        case '\r':
            return Put(at, "\\r");
        default: {
            const char escaped[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
            return Put(at, std::string_view(escaped, sizeof escaped));
        }
    }
}

// What a byte asks of the escaping, looked up rather than tested, as most
// bytes ask nothing: copied as it is, the lead of a two-byte character (the
// Cyrillic of a field file), or anything else to look at closely.
enum ByteClass : unsigned char { kPlain, kTwoByteLead, kCare };

constexpr std::array<ByteClass, 256> ByteClasses() {
    std::array<ByteClass, 256> classes{};
    for (std::size_t byte = 0; byte < classes.size(); ++byte) {
        if (byte >= 0xC2 && byte <= 0xDF)
            classes[byte] = kTwoByteLead;
        else if (byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x80)
            classes[byte] = kCare;
    }
    return classes;
}

constexpr std::array<ByteClass, 256> kByteClasses = ByteClasses();

// nlohmann-json's layout of digits d1d2...dk times 10^exponent, written at
// `at`; where it ends.
char* WriteLaidOut(char* at, std::string_view digits, int exponent) {
    constexpr int kMinExponent = -4;
    constexpr int kMaxExponent = 15;
    const int k = static_cast<int>(digits.size());
    const int n = k + exponent;  // where the decimal point stands
    if (k <= n && n <= kMaxExponent) {
        at = Put(at, digits);
        at = std::fill_n(at, n - k, '0');
        return Put(at, ".0");
    }
    if (0 < n && n <= kMaxExponent) {
        at = Put(at, digits.substr(0, static_cast<std::size_t>(n)));
        *at++ = '.';
        return Put(at, digits.substr(static_cast<std::size_t>(n)));
    }
    if (kMinExponent < n && n <= 0) {
        at = Put(at, "0.");
        at = std::fill_n(at, -n, '0');
        return Put(at, digits);
    }
    *at++ = digits[0];
    if (k > 1) {
        *at++ = '.';
        at = Put(at, digits.substr(1));
    }
    const int shown = n - 1;
    at = Put(at, shown < 0 ? "e-" : "e+");
    const int magnitude = std::abs(shown);
    if (magnitude < 10) *at++ = '0';
    return std::to_chars(at, at + 3, magnitude).ptr;
}

// The digits of 00 to 99.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The last digits of `whole` that fill [first, last), written back from
// `last` two at a time; `whole` keeps those before them.
template <class Whole>
void WriteDigitsBack(char* last, const char* first, Whole& whole) {
    while (last - first >= 2) {
        const auto pair = static_cast<std::size_t>(whole % 100) * 2;
        whole /= 100;
        *--last = kPairs[pair + 1];
        *--last = kPairs[pair];
    }
    if (last != first) {
        *--last = static_cast<char>('0' + whole % 10);
        whole /= 10;
    }
}

// How many decimal digits `whole` has: its highest bit tells the power of
// ten below it, or the one below that (1233 / 4096 is a little above log10
// 2), and a comparison tells which.
int DigitCount(std::uint64_t whole) {
    static constexpr std::array<std::uint64_t, 20> kPowers = [] {
        std::array<std::uint64_t, 20> powers{};
        std::uint64_t power = 1;
        for (std::uint64_t& p : powers) {
            p = power;
            power *= 10;
        }
        return powers;
    }();
    const std::uint64_t atLeastOne = whole | 1;  // 0 has one digit, as 1 has
    const auto estimate = static_cast<int>((std::bit_width(atLeastOne) * 1233) >> 12);
    return estimate + 1 - (atLeastOne < kPowers[static_cast<std::size_t>(estimate)] ? 1 : 0);
}

// The digits of `whole` with a decimal point before the last `decimals` of
// them, and a leading "0." when there are no more digits than that. Written
// from the last digit back, once their count is known, with no copy.
char* WriteDecimals(char* at, std::uint64_t whole, int decimals) {
    const int count = DigitCount(whole);
    const int before = decimals == 0 ? count : std::max(count - decimals, 1);
    char* const point = at + before;
    char* const end = point + (decimals == 0 ? 1 : decimals) + 1;
    if (decimals == 0) *(end - 1) = '0';
    WriteDigitsBack(end - (decimals == 0 ? 1 : 0), point + 1, whole);
    *point = '.';
    WriteDigitsBack(point, at, whole);
    return end;
}

// Most values in a field file have a few decimals (12.345, 1.3): found by
// scaling, they cost a fraction of the general search for the shortest
// digits. m / 10^k is the double nearest to the decimal m·10^-k, as both are
// exact and division rounds correctly, so a match reads back as `value`; k
// is the fewest decimals that do, and below 2^50 no other m of k decimals
// can, so these are the shortest digits. Anything else takes the general way.
//
// One scaling by 10^8 answers for every k at once: a value that matches with
// k decimals is within far less than a half of m·10^(8-k) once scaled, so
// it matches with 8 too, with those digits and 8 - k zeros after them. So a
// value that does not match with 8 matches with none, and one that does
// needs as many decimals as its 8 digits have after their last nonzero one.
constexpr int kMostDecimals = 8;
constexpr double kFewDecimalsLimit = 1125899906842624.0;  // 2^50

// To the nearest whole number, ties to even, as std::nearbyint rounds in the
// default mode but without a call into the maths library: adding 2^52 leaves
// no bits below the unit, and every double from 2^52 up is whole already.
double RoundedToWhole(double value) {
    constexpr double kNoFraction = 4503599627370496.0;  // 2^52
    return value < kNoFraction ? (value + kNoFraction) - kNoFraction : value;
}

char* WriteFewDecimalsOneByOne(char* at, double value) {
    constexpr double kScales[kMostDecimals + 1] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    for (int k = 0; k <= kMostDecimals; ++k) {
        const double scale = kScales[k];
        const double scaled = RoundedToWhole(value * scale);
        if (scaled >= kFewDecimalsLimit) return nullptr;
        if (scaled / scale != value) continue;
        return WriteDecimals(at, static_cast<std::uint64_t>(scaled), k);
    }
    return nullptr;
}

// `scaled` / 10^8 with its point: the whole part, then the eight decimals
// with the zeros after the last nonzero one dropped (".0" where all are).
// Eight digits in pairs and a look back cost less than finding how many of
// them to write.
char* WriteScaled(char* at, std::uint64_t scaled) {
    constexpr std::uint64_t kScale = 100000000;  // 10^8
    // Below 2^50 / 10^8 the whole part fits in 32 bits, where dividing costs less.
    auto whole = static_cast<std::uint32_t>(scaled / kScale);
    const std::uint64_t fraction = scaled % kScale;
    char* const point = at + DigitCount(whole);
    WriteDigitsBack(point, at, whole);
    *point = '.';
    if (fraction == 0) {
        point[1] = '0';
        return point + 2;
    }
    // In 32 bits, two halves of four digits, two pairs each.
    const auto decimals = static_cast<std::uint32_t>(fraction);
    const std::uint32_t halves[] = {decimals / 10000, decimals % 10000};
    char* end = point + 1;
    for (const std::uint32_t half : halves) {
        std::memcpy(end, kPairs + std::size_t{2} * (half / 100), 2);
        std::memcpy(end + 2, kPairs + std::size_t{2} * (half % 100), 2);
        end += 4;
    }
    if (halves[1] == 0) end -= 4;
    while (end[-1] == '0') --end;
    return end;
}

// Where the digits end; null when the value takes the general way.
char* WriteFewDecimals(char* at, double value) {
    if (value < 1e-4 || value >= 1e15) return nullptr;
    constexpr double kScale = 1e8;
    const double scaled = RoundedToWhole(value * kScale);
    // A whole number this large may still match with fewer decimals.
    if (scaled >= kFewDecimalsLimit) return WriteFewDecimalsOneByOne(at, value);
    if (scaled / kScale != value) return nullptr;
    return WriteScaled(at, static_cast<std::uint64_t>(scaled));
}

// Any other value: its shortest digits, found by fmt's Dragonbox in a third
// of what std::to_chars takes for the same digits (fmt's own formatting goes
// through more than its search does, so the search is called itself), and
// laid out as the library lays them out.
char* WriteShortest(char* at, double value) {
    const auto decimal = fmt::detail::dragonbox::to_decimal(value);
    std::uint64_t significand = decimal.significand;
    char digits[20];
    const int count = DigitCount(significand);
    WriteDigitsBack(digits + count, digits, significand);
    return WriteLaidOut(at, std::string_view(digits, static_cast<std::size_t>(count)),
                        decimal.exponent);
}

}  // namespace

char* WriteJsonString(char* at, std::string_view text) {
    *at++ = '"';
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t plain = 0;  // start of the run not yet copied
    std::size_t next = 0;
    while (next < size) {
        const unsigned char byte = bytes[next];
        const ByteClass kind = kByteClasses[byte];
        if (kind == kPlain) {
            ++next;
            continue;
        }
        if (kind == kTwoByteLead && next + 1 < size && (bytes[next + 1] & 0xC0) == 0x80) {
            next += 2;  // Cyrillic and the like: two bytes, always well formed
            continue;
        }
        if (byte >= 0x80) {
            std::size_t part = 0;
            if (const std::size_t length = CharacterAt(text, next, part)) {
                next += length;
                continue;
            }
            at = Put(at, text.substr(plain, next - plain));
            at = Put(at, kReplacement);
            next += part;
        } else {
            at = Put(at, text.substr(plain, next - plain));
            at = WriteEscaped(at, byte);
            ++next;
        }
        plain = next;
    }
    at = Put(at, text.substr(plain));
    *at++ = '"';
    return at;
}

void AppendJsonString(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out.resize(start + JsonStringBound(text.size()));
    out.resize(static_cast<std::size_t>(WriteJsonString(out.data() + start, text) - out.data()));
}

char* WriteJsonNumber(char* at, double value) {
    if (!std::isfinite(value)) return Put(at, "null");
    if (std::signbit(value)) *at++ = '-';
    value = std::fabs(value);
    if (value == 0.0) return Put(at, "0.0");
    if (char* const end = WriteFewDecimals(at, value)) return end;
    return WriteShortest(at, value);
}

void AppendJsonNumber(std::string& out, double value) {
    char text[kJsonNumberBound];
    out.append(text, WriteJsonNumber(text, value));
}

}  // namespace ReferenceHost
