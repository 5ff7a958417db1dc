#include "tools/vr08-import/output/JsonText.h"

#include <algorithm>
#include <array>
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
    int following;  // 0: not a lead byte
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
    for (int k = 1; k <= lead.following; ++k) {
        if (at + k >= text.size()) return 0;
        const auto byte = static_cast<unsigned char>(text[at + k]);
        const bool fits = k == 1 ? byte >= lead.low && byte <= lead.high : (byte & 0xC0) == 0x80;
        if (!fits) return 0;
        part = static_cast<std::size_t>(k) + 1;
    }
    return static_cast<std::size_t>(lead.following) + 1;
}

void AppendEscaped(std::string& out, unsigned char byte) {
    switch (byte) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\r':
            out += "\\r";
            return;
        default: {
            const char escaped[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
            out.append(escaped, sizeof escaped);
        }
    }
}

// What a byte asks of the escaping, looked up rather than tested, as most
// bytes ask nothing: copied as it is, the lead of a two-byte character (the
// Cyrillic of a field file), or anything else to look at closely.
enum ByteClass : unsigned char { kPlain, kTwoByteLead, kCare };

constexpr std::array<ByteClass, 256> kByteClasses = [] {
    std::array<ByteClass, 256> classes{};
    for (int byte = 0; byte < 256; ++byte) {
        if (byte >= 0xC2 && byte <= 0xDF)
            classes[byte] = kTwoByteLead;
        else if (byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x80)
            classes[byte] = kCare;
    }
    return classes;
}();

// nlohmann-json's layout of digits d1d2...dk times 10^exponent.
void AppendLaidOut(std::string& out, std::string_view digits, int exponent) {
    constexpr int kMinExponent = -4;
    constexpr int kMaxExponent = 15;
    const int k = static_cast<int>(digits.size());
    const int n = k + exponent;  // where the decimal point stands
    if (k <= n && n <= kMaxExponent) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= kMaxExponent) {
        out += digits.substr(0, static_cast<std::size_t>(n));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(n));
    } else if (kMinExponent < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        const int shown = n - 1;
        out += shown < 0 ? "e-" : "e+";
        const int magnitude = std::abs(shown);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    }
}

// The digits of `whole` with a decimal point before the last `decimals` of
// them, and a leading "0." when there are no more digits than that.
void AppendDecimals(std::string& out, std::uint64_t whole, int decimals) {
    char digits[24];
    char* const end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
    const auto count = static_cast<int>(end - digits);
    if (decimals == 0) {
        out.append(digits, static_cast<std::size_t>(count));
        out += ".0";
    } else if (count > decimals) {
        out.append(digits, static_cast<std::size_t>(count - decimals));
        out += '.';
        out.append(digits + count - decimals, static_cast<std::size_t>(decimals));
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(decimals - count), '0');
        out.append(digits, static_cast<std::size_t>(count));
    }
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

bool AppendFewDecimalsOneByOne(std::string& out, double value) {
    constexpr double kScales[kMostDecimals + 1] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    for (int k = 0; k <= kMostDecimals; ++k) {
        const double scale = kScales[k];
        const double scaled = std::nearbyint(value * scale);
        if (scaled >= kFewDecimalsLimit) return false;
        if (scaled / scale != value) continue;
        AppendDecimals(out, static_cast<std::uint64_t>(scaled), k);
        return true;
    }
    return false;
}

bool AppendFewDecimals(std::string& out, double value) {
    if (value < 1e-4 || value >= 1e15) return false;
    constexpr double kScale = 1e8;
    const double scaled = std::nearbyint(value * kScale);
    // A whole number this large may still match with fewer decimals.
    if (scaled >= kFewDecimalsLimit) return AppendFewDecimalsOneByOne(out, value);
    if (scaled / kScale != value) return false;
    auto whole = static_cast<std::uint64_t>(scaled);
    int decimals = kMostDecimals;
    while (decimals > 0 && whole % 10 == 0) {
        whole /= 10;
        --decimals;
    }
    AppendDecimals(out, whole, decimals);
    return true;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t plain = 0;  // start of the run not yet copied
    std::size_t at = 0;
    while (at < size) {
        const unsigned char byte = bytes[at];
        const ByteClass kind = kByteClasses[byte];
        if (kind == kPlain) {
            ++at;
            continue;
        }
        if (kind == kTwoByteLead && at + 1 < size && (bytes[at + 1] & 0xC0) == 0x80) {
            at += 2;  // Cyrillic and the like: two bytes, always well formed
            continue;
        }
        if (byte >= 0x80) {
            std::size_t part = 0;
            if (const std::size_t length = CharacterAt(text, at, part)) {
                at += length;
                continue;
            }
            out.append(text.data() + plain, at - plain);
            out += kReplacement;
            at += part;
        } else {
            out.append(text.data() + plain, at - plain);
            AppendEscaped(out, byte);
            ++at;
        }
        plain = at;
    }
    out.append(text.data() + plain, at - plain);
    out += '"';
}

void AppendJsonNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (std::signbit(value)) out += '-';
    value = std::fabs(value);
    if (value == 0.0) {
        out += "0.0";
        return;
    }
    if (AppendFewDecimals(out, value)) return;
    // In the range the library wrote without an exponent, the shortest fixed
    // form has the same digits; it only lacks ".0" on a whole number.
    if (value >= 1e-4 && value < 1e15) {
        char fixed[48];
        const char* const last =
            std::to_chars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed).ptr;
        out.append(fixed, static_cast<std::size_t>(last - fixed));
        if (std::find(static_cast<const char*>(fixed), last, '.') == last) out += ".0";
        return;
    }
    // d.ddde±x: the shortest digits and where the point belongs.
    char text[32];
    const char* const end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    const char* const e = std::find(static_cast<const char*>(text), end, 'e');
    char digits[24];
    std::size_t count = 0;
    for (const char* c = text; c != e; ++c)
        if (*c != '.') digits[count++] = *c;
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    AppendLaidOut(out, std::string_view(digits, count), exponent - static_cast<int>(count) + 1);
}

}  // namespace ReferenceHost
