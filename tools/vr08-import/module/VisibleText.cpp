#include "tools/vr08-import/module/VisibleText.h"

#include <algorithm>
#include <boost/locale/utf.hpp>

namespace ReferenceHost {
namespace {

using Utf8 = boost::locale::utf::utf_traits<char>;

bool IsPrintableAscii(char c) { return c >= 0x20 && c < 0x7F; }

void AppendEscape(std::string& out, std::string_view lead, unsigned value, int digits) {
    constexpr std::string_view kHex = "0123456789abcdef";
    out += lead;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

void AppendAsciiControl(std::string& out, unsigned char byte) {
    switch (byte) {
        case '\t':
            out += "\\t";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        default:
            AppendEscape(out, "\\x", byte, 2);
    }
}

}  // namespace

void AppendVisible(std::string& out, std::string_view text) {
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end) {
        // Most texts are printable ASCII throughout, taken in one piece.
        const char* const plain = std::find_if_not(at, end, IsPrintableAscii);
        out.append(at, plain);
        at = plain;
        if (at == end) return;
        const auto byte = static_cast<unsigned char>(*at);
        if (byte < 0x80) {
            AppendAsciiControl(out, byte);
            ++at;
            continue;
        }
        const char* const start = at;
        const boost::locale::utf::code_point character = Utf8::decode(at, end);
        if (character == boost::locale::utf::illegal ||
            character == boost::locale::utf::incomplete) {
            // One byte at a time: what follows it may be good UTF-8 again.
            AppendEscape(out, "\\x", byte, 2);
            at = start + 1;
        } else if (character < 0xA0) {
            AppendEscape(out, "\\u", character, 4);
        } else {
            out.append(start, at);
        }
    }
}

std::string Visible(std::string_view text) {
    std::string visible;
    visible.reserve(text.size());
    AppendVisible(visible, text);
    return visible;
}

}  // namespace ReferenceHost
