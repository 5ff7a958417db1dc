#include "tools/vr08-import/output/JsonText.h"

#include <fmt/compile.h>
#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tools/vr08-import/output/Utf8Character.h"

namespace ReferenceHost {
namespace {

constexpr char kHex[] = "0123456789abcdef";
// An empty view may point nowhere, which memcpy may not be handed.
char* Put(char* at, std::string_view text) {
    if (text.empty()) return at;
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// The two characters a JSON string escapes that are no controls, or a control.
char* WriteEscaped(char* at, unsigned char byte) {
    if (byte == '"' || byte == '\\') {
        *at++ = '\\';
        *at++ = static_cast<char>(byte);
        return at;
    }
    return WriteJsonControl(at, byte);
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
// `at`; where it ends. Out of line, as few values need it: WriteShortest then
// saves fewer registers.
[[gnu::noinline]] char* WriteLaidOut(char* at, std::string_view digits, int exponent) {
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
constexpr std::uint64_t kFewDecimalsLimit = std::uint64_t{1} << 50;

// To the nearest whole number, ties to even, as std::nearbyint rounds in the
// default mode but without a call into the maths library: adding 2^52 leaves
// no bits below the unit, and every double from 2^52 up is whole already.
double RoundedToWhole(double value) {
    constexpr double kNoFraction = 4503599627370496.0;  // 2^52
    return value < kNoFraction ? (value + kNoFraction) - kNoFraction : value;
}

// Out of line, as WriteShortest: the common path through WriteJsonNumber
// then needs no registers saved for them.
[[gnu::noinline]] char* WriteFewDecimalsOneByOne(char* at, double value) {
    constexpr double kScales[kMostDecimals + 1] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    constexpr double kLimit = static_cast<double>(kFewDecimalsLimit);
    for (int k = 0; k <= kMostDecimals; ++k) {
        const double scale = kScales[k];
        const double scaled = RoundedToWhole(value * scale);
        if (scaled >= kLimit) return nullptr;
        if (scaled / scale != value) continue;
        return WriteDecimals(at, static_cast<std::uint64_t>(scaled), k);
    }
    return nullptr;
}

}  // namespace

namespace JsonNumberParts {

namespace {

constexpr std::array<ThreeDigits, 1000> ThreeDigitTable() {
    std::array<ThreeDigits, 1000> table{};
    for (int number = 0; number < 1000; ++number) {
        ThreeDigits& entry = table[static_cast<std::size_t>(number)];
        entry.digits[0] = static_cast<char>('0' + number / 100);
        entry.digits[1] = static_cast<char>('0' + number / 10 % 10);
        entry.digits[2] = static_cast<char>('0' + number % 10);
        entry.kept = static_cast<char>(number % 100 == 0 ? 1 : number % 10 == 0 ? 2 : 3);
    }
    return table;
}

constexpr std::array<LeadingDigits, 1000> LeadingDigitTable() {
    std::array<LeadingDigits, 1000> table{};
    for (int number = 0; number < 1000; ++number) {
        LeadingDigits& entry = table[static_cast<std::size_t>(number)];
        const int count = number < 10 ? 1 : number < 100 ? 2 : 3;
        for (int k = count - 1, rest = number; k >= 0; --k, rest /= 10)
            entry.digits[k] = static_cast<char>('0' + rest % 10);
        entry.count = static_cast<char>(count);
    }
    return table;
}

}  // namespace

constexpr DigitTables kDigitTables = {ThreeDigitTable(), LeadingDigitTable()};

}  // namespace JsonNumberParts

namespace {

using JsonNumberParts::kDigitTables;
using JsonNumberParts::NearestWhole;
using JsonNumberParts::PutWord;
using JsonNumberParts::ThreeDigitWord;
using JsonNumberParts::WriteWholeDigits;

// `scaled` / 10^8 with its point: the whole part, then the eight decimals
// with the zeros after the last nonzero one dropped (".0" where all are), in
// pieces of three, three and two, each from the table of three digits (the
// last two as ten times them): `value`'s whole part is the quotient, found as
// in WriteJsonNumber.
char* WriteScaled(char* at, double value, std::uint64_t scaled) {
    constexpr std::uint64_t kScale = 100000000;           // 10^8
    constexpr std::uint64_t kBelowThirdDecimal = 100000;  // 10^5
    constexpr std::uint64_t kHundred = 100;
    // Below 2^50 the whole part is below 10^8 as well.
    const auto whole = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    at = WriteWholeDigits(at, static_cast<std::uint32_t>(whole));
    *at++ = '.';
    const std::uint64_t fraction = scaled - whole * kScale;
    const std::uint64_t first = fraction / kBelowThirdDecimal;
    const std::uint64_t rest = fraction - first * kBelowThirdDecimal;
    PutWord(at, ThreeDigitWord(first));
    if (rest == 0) return at + kDigitTables.three[static_cast<std::size_t>(first)].kept;
    at += 3;
    const std::uint64_t middle = rest / kHundred;
    const std::uint64_t last = (rest - middle * kHundred) * 10;
    PutWord(at, ThreeDigitWord(middle));
    if (last == 0) return at + kDigitTables.three[static_cast<std::size_t>(middle)].kept;
    PutWord(at + 3, ThreeDigitWord(last));
    return at + 3 + kDigitTables.three[static_cast<std::size_t>(last)].kept;
}

// Any other value: its shortest digits, as fmt's default form of a double
// writes them. With a point, no exponent and at most 15 digits before the
// point, as most such values are (a few units or hundreds with many
// decimals: the angles of degrees, minutes and seconds), that is the
// library's layout too; anything else is read back as digits and a power of
// ten and laid out as the library lays them out.
[[gnu::noinline]] char* WriteShortest(char* at, double value) {
    constexpr std::size_t kMostBeforePoint = 15;
    // The longest is 24 bytes ("2.2250738585072014e-308"), within the room.
    char* const end = fmt::format_to(at, FMT_COMPILE("{}"), value);
    const std::string_view written(at, static_cast<std::size_t>(end - at));
    const std::size_t point = written.find('.');
    if (point <= kMostBeforePoint && written.find('e', point) == std::string_view::npos) return end;
    char digits[24];
    int kept = 0;       // digits without the zeros before the first other one
    int all = 0;        // every digit before the exponent
    int before = -1;    // digits before the point, where there is one
    std::size_t c = 0;  // in `written`
    for (; c < written.size() && written[c] != 'e'; ++c) {
        if (written[c] == '.') {
            before = all;
            continue;
        }
        ++all;
        if (kept > 0 || written[c] != '0') digits[kept++] = written[c];
    }
    int exponent = 0;
    if (c < written.size())
        std::from_chars(written.data() + c + (written[c + 1] == '+' ? 2 : 1), end, exponent);
    exponent += (before < 0 ? all : before) - all;
    for (; kept > 1 && digits[kept - 1] == '0'; --kept) ++exponent;
    if (kept == 0) digits[kept++] = '0';
    return WriteLaidOut(at, std::string_view(digits, static_cast<std::size_t>(kept)), exponent);
}

// A value of 2^50 / 10^8 or more (past 11 million) that is not a whole
// number of thousandths, NaN or an infinity; `value` is its sign too.
[[gnu::noinline]] char* WriteLargeNumber(char* at, double value) {
    constexpr double kFirstExponent = 1e15;
    const double magnitude = std::fabs(value);
    // A whole number this large may still match with fewer decimals.
    if (magnitude < kFirstExponent) {
        if (char* const end = WriteFewDecimalsOneByOne(at, magnitude)) return end;
    } else if (!std::isfinite(magnitude)) {
        return Put(at - (std::signbit(value) ? 1 : 0), "null");
    }
    return WriteShortest(at, magnitude);
}

}  // namespace

namespace JsonNumberParts {

char* WriteWholeMillions(char* at, std::uint32_t whole) {
    constexpr std::uint32_t kThousand = 1000;
    constexpr std::uint32_t kMillion = kThousand * kThousand;
    const std::uint32_t high = whole / kMillion;
    const std::uint32_t rest = whole - high * kMillion;
    const std::uint32_t middle = rest / kThousand;
    at = WriteLeadingDigits(at, high);
    PutWord(at, ThreeDigitWord(middle));
    PutWord(at + 3, ThreeDigitWord(rest - middle * kThousand));
    return at + 6;
}

// A value that is not a whole number of thousandths below 10^8, written at
// `at` after its sign: out of line, so that the common path saves no
// registers for what this needs. The few decimals are tried from 10^-4 up to
// 10^15, where the layout has no exponent; found by one scaling below 2^50,
// the least of those is told by the scaled number.
char* WriteOtherNumber(char* at, double value, double magnitude) {
    constexpr double kScale = 1e8;
    constexpr std::int64_t kLeastPlain = 10000;  // 10^-4, scaled
    const std::int64_t scaled = NearestWhole(magnitude * kScale);
    if (static_cast<std::uint64_t>(scaled) >= kFewDecimalsLimit) return WriteLargeNumber(at, value);
    if (scaled >= kLeastPlain && static_cast<double>(scaled) / kScale == magnitude)
        return WriteScaled(at, magnitude, static_cast<std::uint64_t>(scaled));
    return WriteShortest(at, magnitude);
}

}  // namespace JsonNumberParts

char* WriteJsonControl(char* at, unsigned char code) {
    switch (code) {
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
            const char escaped[] = {'\\', 'u', '0', '0', kHex[code >> 4], kHex[code & 0xF]};
            return Put(at, std::string_view(escaped, sizeof escaped));
        }
    }
}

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
            if (const std::size_t length = Utf8CharacterAt(text, next, part)) {
                next += length;
                continue;
            }
            at = Put(at, text.substr(plain, next - plain));
            at = Put(at, kReplacementCharacter);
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

void AppendJsonNumber(std::string& out, double value) {
    char text[kJsonNumberBound];
    out.append(text, WriteJsonNumber(text, value));
}

}  // namespace ReferenceHost
