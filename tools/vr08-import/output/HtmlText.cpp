#include "tools/vr08-import/output/HtmlText.h"

#include <cstddef>

namespace ReferenceHost {
namespace {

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

// How many bytes at `at` form one well-formed character of two or more
// bytes; 0 when they do not, with `part` the length of the broken part.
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

// As the messages' JSON writes it.
void AppendControl(std::string& out, unsigned char code) {
    constexpr char kHex[] = "0123456789abcdef";
    switch (code) {
        case '\t':
            out += "\\t";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        default:
            out += "\\u00";
            out += kHex[code >> 4];
            out += kHex[code & 0xF];
    }
}

// The code point of the well-formed character of `size` bytes at `at`.
char32_t CodePointAt(std::string_view text, std::size_t at, std::size_t size) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    char32_t point = byte(0) & (0x7F >> size);
    for (std::size_t k = 1; k < size; ++k) point = point << 6 | (byte(k) & 0x3F);
    return point;
}

// The marks that set the direction of the text after them: shown as a code,
// as a control is, since the browser would reorder the rest of their cell.
bool IsBidiMark(char32_t point) {
    return point == 0x061C || point == 0x200E || point == 0x200F ||
           (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
}

void AppendCode(std::string& out, char32_t point) {
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(point >> shift) & 0xF];
}

}  // namespace

void AppendHtmlText(std::string& out, std::string_view text) {
    std::size_t plain = 0;  // where the bytes still to copy as they are start
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const bool ascii = byte < 0x80;
        if (ascii && byte >= 0x20 && byte != 0x7F && byte != '&' && byte != '<' && byte != '>' &&
            byte != '"' && byte != '\'') {
            ++at;
            continue;
        }
        std::size_t part = 1;
        const std::size_t size = ascii ? 1 : CharacterAt(text, at, part);
        // A well-formed character outside the C1 controls passes as it is.
        const bool bidiMark = size > 1 && IsBidiMark(CodePointAt(text, at, size));
        if (size > 1 && !bidiMark &&
            !(byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0)) {
            at += size;
            continue;
        }
        out.append(text.substr(plain, at - plain));
        switch (byte) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                if (bidiMark)
                    AppendCode(out, CodePointAt(text, at, size));
                else if (ascii)
                    AppendControl(out, byte);
                else if (size == 2)
                    AppendControl(out, static_cast<unsigned char>(text[at + 1]));
                else
                    out += kReplacement;
        }
        at += size > 1 ? size : part;
        plain = at;
    }
    out.append(text.substr(plain));
}

std::string HtmlText(std::string_view text) {
    std::string out;
    AppendHtmlText(out, text);
    return out;
}

}  // namespace ReferenceHost
