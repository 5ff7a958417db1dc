#include "tools/vr08-import/output/HtmlText.h"

#include <cstddef>

#include "tools/vr08-import/output/JsonText.h"
#include "tools/vr08-import/output/Utf8Character.h"

namespace ReferenceHost {
namespace {

// As the messages' JSON writes it.
void AppendControl(std::string& out, unsigned char code) {
    char escaped[kJsonControlBound];
    out.append(escaped, WriteJsonControl(escaped, code));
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
        const std::size_t size = ascii ? 1 : Utf8CharacterAt(text, at, part);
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
                    out += kReplacementCharacter;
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
