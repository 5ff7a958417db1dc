#include "tools/vr08-import/module/VisibleText.h"

#include <emmintrin.h>

#include <bit>
#include <boost/locale/utf.hpp>

namespace ReferenceHost {
namespace {

using Utf8 = boost::locale::utf::utf_traits<char>;

bool IsPrintableAscii(unsigned char byte) { return byte >= 0x20 && byte < 0x7F; }

// The first byte at or after `at` that is not printable ASCII, sixteen bytes
// a step (SSE2): every message passes here, most of them ASCII throughout.
const char* SkipPrintableAscii(const char* at, const char* end) {
    const __m128i control = _mm_set1_epi8(0x1F);
    const __m128i del = _mm_set1_epi8(0x7F);
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        // As signed bytes, 0x80 and above are below zero: only 0x20 to 0x7F
        // are above 0x1F, and DEL is taken out.
        const __m128i printable =
            _mm_andnot_si128(_mm_cmpeq_epi8(bytes, del), _mm_cmpgt_epi8(bytes, control));
        const auto other = static_cast<unsigned>(~_mm_movemask_epi8(printable)) & 0xFFFFu;
        if (other != 0) return at + std::countr_zero(other);
        at += 16;
    }
    while (at != end && IsPrintableAscii(static_cast<unsigned char>(*at))) ++at;
    return at;
}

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

// What needs no escape is copied in runs, so that a text with nothing to
// escape, as nearly every message is, costs one append.
void AppendVisible(std::string& out, std::string_view text) {
    const char* const end = text.data() + text.size();
    const char* run = text.data();
    const char* at = run;
    while ((at = SkipPrintableAscii(at, end)) != end) {
        const auto byte = static_cast<unsigned char>(*at);
        const char* const start = at;
        if (byte < 0x80) {
            out.append(run, start);
            AppendAsciiControl(out, byte);
            run = ++at;
            continue;
        }
        const boost::locale::utf::code_point character = Utf8::decode(at, end);
        const bool stray =
            character == boost::locale::utf::illegal || character == boost::locale::utf::incomplete;
        if (!stray && character >= 0xA0) continue;
        out.append(run, start);
        if (stray) {
            // One byte at a time: what follows it may be good UTF-8 again.
            AppendEscape(out, "\\x", byte, 2);
            at = start + 1;
        } else {
            AppendEscape(out, "\\u", character, 4);
        }
        run = at;
    }
    out.append(run, end);
}

std::string Visible(std::string_view text) {
    std::string visible;
    visible.reserve(text.size());
    AppendVisible(visible, text);
    return visible;
}

}  // namespace ReferenceHost
