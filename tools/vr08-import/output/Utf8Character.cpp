#include "tools/vr08-import/output/Utf8Character.h"

namespace ReferenceHost {
namespace {

// The bytes that may follow `lead` as the second of a well-formed character,
// and how many follow in all.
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

}  // namespace

std::size_t Utf8CharacterAt(std::string_view text, std::size_t at, std::size_t& part) {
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

}  // namespace ReferenceHost
