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
        if (size > 1 && !(byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0)) {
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
                if (ascii)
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
