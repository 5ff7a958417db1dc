#include "tools/vr08-import/output/RecordText.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/Utf8.h"

// Eight units a step where the compiler offers SSE2, which every x86-64
// build does; elsewhere a unit at a time.
#if defined(__SSE2__)
#include <emmintrin.h>
#define VR08_RECORD_TEXT_SSE2 1
#else
#define VR08_RECORD_TEXT_SSE2 0
#endif

namespace ReferenceHost {
namespace {

// The ASCII characters JSON escapes, looked up rather than tested, as this
// is asked of nearly every character of every record.
constexpr std::array<bool, 0x80> kEscaped = [] {
    std::array<bool, 0x80> escaped{};
    for (std::size_t c = 0; c < 0x20; ++c) escaped[c] = true;
    escaped['"'] = true;
    escaped['\\'] = true;
    return escaped;
}();

constexpr bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The room for a text of `units` units: three bytes a unit at most, as
// Platform::AppendUtf8 writes, and what a step's whole-register stores touch
// past the end.
constexpr std::size_t Room(std::size_t units) { return units * 3 + 32; }

// Where some units' bytes end, and whether JSON takes them as they are; a
// null end stands for a surrogate.
struct Put {
    char* end;
    bool plain;
};

// The units in [at, last) at `end`, one at a time, for the texts the steps
// leave: those with a character JSON escapes or one of three bytes, and a
// surrogate, which is left to Platform::AppendUtf8 with the whole text.
Put PutUnits(char* end, const wchar_t* at, const wchar_t* last) {
    bool escaped = false;
    for (; at != last; ++at) {
        // Each element is one UTF-16 unit, whatever the width of wchar_t.
        const char32_t c = static_cast<char32_t>(*at) & 0xFFFF;
        if (c < 0x80) {
            *end++ = static_cast<char>(c);
            escaped |= kEscaped[c];
        } else if (c < 0x800) {  // Cyrillic and the like
            end[0] = static_cast<char>(0xC0 | (c >> 6));
            end[1] = static_cast<char>(0x80 | (c & 0x3F));
            end += 2;
        } else if (!IsSurrogate(c)) {
            end[0] = static_cast<char>(0xE0 | (c >> 12));
            end[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            end[2] = static_cast<char>(0x80 | (c & 0x3F));
            end += 3;
        } else {
            return {nullptr, false};
        }
    }
    return {end, !escaped};
}

#if VR08_RECORD_TEXT_SSE2
constexpr std::size_t kStep = 8;
constexpr std::size_t kHalf = kStep / 2;

// Where each of a step's eight units starts in its UTF-8, and where the last
// ends, by which of them take two bytes (bit k for unit k).
using StepOffsets = std::array<std::uint8_t, kStep + 1>;
constexpr std::array<StepOffsets, 256> kOffsets = [] {
    std::array<StepOffsets, 256> rows{};
    for (unsigned twoBytes = 0; twoBytes < 256; ++twoBytes) {
        unsigned offset = 0;
        for (unsigned k = 0; k < kStep; ++k) {
            rows[twoBytes][k] = static_cast<std::uint8_t>(offset);
            offset += 1 + ((twoBytes >> k) & 1);
        }
        rows[twoBytes][kStep] = static_cast<std::uint8_t>(offset);
    }
    return rows;
}();

__m128i Load(const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); }
void Store(void* at, __m128i bytes) { _mm_storeu_si128(static_cast<__m128i*>(at), bytes); }
void StoreLow(void* at, __m128i bytes) { _mm_storel_epi64(static_cast<__m128i*>(at), bytes); }

// Eight units as 16-bit lanes: four from `first`, four from `second`. Where
// wchar_t is wider, the pack saturates a unit above 0x7FFF, which then reads
// as one of three bytes and so leaves the text to PutUnits, which keeps its
// low 16 bits as every other conversion does.
__m128i LoadHalves(const wchar_t* first, const wchar_t* second) {
    if constexpr (sizeof(wchar_t) == 2) {
        return _mm_unpacklo_epi64(
            _mm_loadl_epi64(static_cast<const __m128i*>(static_cast<const void*>(first))),
            _mm_loadl_epi64(static_cast<const __m128i*>(static_cast<const void*>(second))));
    } else {
        return _mm_packs_epi32(Load(first), Load(second));
    }
}

__m128i LoadStep(const wchar_t* at) {
    if constexpr (sizeof(wchar_t) == 2)
        return Load(at);
    else
        return LoadHalves(at, at + kHalf);
}

// A step of fewer than eight units is gathered in lanes from index kStep
// on, first filled with spaces: those past the text convert to bytes past
// its end, and neither JSON nor the widths make anything of them. Filled
// only for such a step, not for every text.
using PartLanes = std::uint16_t[3 * kStep];

__m128i FromPart(PartLanes& lanes) { return Load(&lanes[kStep]); }

// The last `count` units of the step that ends at `last`.
__m128i TailStep(const wchar_t* last, std::size_t count) {
    alignas(16) PartLanes lanes;
    Store(&lanes[kStep], _mm_set1_epi16(' '));
    Store(&lanes[count], LoadStep(last - kStep));
    return FromPart(lanes);
}

// A whole text of four to seven units, from halves that overlap.
__m128i ShortStep(const wchar_t* text, std::size_t count) {
    alignas(16) PartLanes lanes;
    Store(&lanes[kStep], _mm_set1_epi16(' '));
    const __m128i halves = LoadHalves(text, text + count - kHalf);
    Store(&lanes[count], halves);
    StoreLow(&lanes[kStep], halves);
    return FromPart(lanes);
}

// Each element is one UTF-16 unit, whatever the width of wchar_t.
std::uint16_t LowUnit(wchar_t element) {
    return static_cast<std::uint16_t>(static_cast<char32_t>(element) & 0xFFFF);
}

// A whole text of one to three units, the middle one read for the second
// as well where there are two.
__m128i FewStep(const wchar_t* text, std::size_t count) {
    alignas(16) PartLanes lanes;
    Store(&lanes[kStep], _mm_set1_epi16(' '));
    lanes[kStep] = LowUnit(text[0]);
    lanes[kStep + count / 2] = LowUnit(text[count / 2]);
    lanes[kStep + count - 1] = LowUnit(text[count - 1]);
    return FromPart(lanes);
}

// Bit k: unit k takes two bytes or more; bit 8 + k: unit k is one for which
// the steps leave the text to PutUnits, of three bytes (or a surrogate) or
// one JSON escapes.
// Adding with saturation carries exactly those units into the sign bit,
// which the signed pack keeps: the units below 0x20 are first moved to the
// top of the range by taking 0x20 away.
unsigned Widths(__m128i units) {
    const __m128i twoOrMore = _mm_adds_epu16(units, _mm_set1_epi16(0x7F80));
    const __m128i threeOrControl =
        _mm_adds_epu16(_mm_sub_epi16(units, _mm_set1_epi16(0x20)), _mm_set1_epi16(0x7820));
    const __m128i quote = _mm_cmpeq_epi16(units, _mm_set1_epi16('"'));
    const __m128i backslash = _mm_cmpeq_epi16(units, _mm_set1_epi16('\\'));
    const __m128i other = _mm_or_si128(threeOrControl, _mm_or_si128(quote, backslash));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(twoOrMore, other)));
}

template <int k>
void PutLane(char* at, __m128i words, const StepOffsets& offsets) {
    const auto word = static_cast<std::uint16_t>(_mm_extract_epi16(words, k));
    std::memcpy(at + offsets[k], &word, sizeof word);
}

// A step of both widths in no simpler order, a unit at a time: each as the
// word of its two-byte form or, for ASCII, the unit, whose zero high byte
// the next unit overwrites.
void PutLanes(char* at, __m128i units, __m128i pairs, unsigned twoBytes) {
    const __m128i two = _mm_cmpgt_epi16(units, _mm_set1_epi16(0x7F));
    const __m128i words = _mm_or_si128(_mm_and_si128(two, pairs), _mm_andnot_si128(two, units));
    const StepOffsets& offsets = kOffsets[twoBytes];
    PutLane<0>(at, words, offsets);
    PutLane<1>(at, words, offsets);
    PutLane<2>(at, words, offsets);
    PutLane<3>(at, words, offsets);
    PutLane<4>(at, words, offsets);
    PutLane<5>(at, words, offsets);
    PutLane<6>(at, words, offsets);
    PutLane<7>(at, words, offsets);
}

// The eight units of a step, each below 0x800, in UTF-8 at `at`, with up to
// 24 bytes written; where each starts. A run of one width is one store; so
// are two runs where those of two bytes come first, as in a name with a
// number after it.
[[gnu::always_inline]] inline const StepOffsets& PutStep(char* at, __m128i units,
                                                         unsigned twoBytes) {
    const __m128i ascii = _mm_packus_epi16(units, units);
    if (twoBytes == 0) {
        StoreLow(at, ascii);
        return kOffsets[0];
    }
    // 110xxxxx 10xxxxxx, the first byte in the low half of each lane.
    const __m128i lead = _mm_srli_epi16(units, 6);
    const __m128i trail = _mm_slli_epi16(_mm_and_si128(units, _mm_set1_epi16(0x3F)), 8);
    const __m128i pairs =
        _mm_or_si128(_mm_or_si128(lead, trail), _mm_set1_epi16(static_cast<short>(0x80C0)));
    Store(at, pairs);
    const StepOffsets& offsets = kOffsets[twoBytes];
    if (twoBytes == 0xFF) return offsets;
    if ((twoBytes & (twoBytes + 1)) == 0) {
        // The ASCII after the first `two` units, as a word shifted past them.
        const std::size_t two = offsets.back() - kStep;
        std::uint64_t word = 0;
        std::memcpy(&word, &ascii, sizeof word);
        word >>= 8 * two;
        std::memcpy(at + 2 * two, &word, sizeof word);
    } else {
        PutLanes(at, units, pairs, twoBytes);
    }
    return offsets;
}
#endif

// A surrogate, paired or not, is rare enough to leave the whole text to
// Platform::AppendUtf8, which knows pairs and lone ones.
[[gnu::noinline]] bool AppendWhole(LineBuffer& out, std::wstring_view text) {
    std::string whole;
    Platform::AppendUtf8(whole, text);
    out += whole;
    return false;
}

}  // namespace

bool AppendRecordTextByUnits(LineBuffer& out, const wchar_t* zeroEnded) {
    const std::wstring_view text(zeroEnded);
    char* const room = out.Room(Room(text.size()));
    const Put put = PutUnits(room, text.data(), text.data() + text.size());
    if (put.end == nullptr) return AppendWhole(out, text);
    out.EndAt(put.end);
    return put.plain;
}

// Eight units a step, the last step taking what is left, or a text shorter
// than a step, so that the end of every text takes one step. A text that any
// step cannot take is left whole to the unit-at-a-time way: the steps then
// make no call, and so save no registers, for what nearly no text of a field
// file holds.
char* PlainRecordText(LineBuffer& out, std::wstring_view text) noexcept {
#if VR08_RECORD_TEXT_SSE2
    const std::size_t room = Room(text.size());
    if (!out.Holds(room)) return nullptr;
    char* end = out.Room(room);
    const auto put = [&end](__m128i units, std::size_t count) {
        const unsigned widths = Widths(units);
        if (widths >> kStep != 0) return false;
        end += PutStep(end, units, widths)[count];
        return true;
    };
    const wchar_t* at = text.data();
    std::size_t count = text.size();
    // A date's length first, the commonest.
    if (count == kStep) return put(LoadStep(at), kStep) ? end : nullptr;
    if (count > kStep) {
        // A loop only for the long texts, which few records hold: the short
        // ones then make none ready.
        for (; count > 2 * kStep; at += kStep, count -= kStep)
            if (!put(LoadStep(at), kStep)) return nullptr;
        if (!put(LoadStep(at), kStep)) return nullptr;
        at += kStep;
        count -= kStep;
        const __m128i units = count == kStep ? LoadStep(at) : TailStep(at + count, count);
        return put(units, count) ? end : nullptr;
    }
    if (count == 0) return end;
    const __m128i units = count >= kHalf ? ShortStep(at, count) : FewStep(at, count);
    return put(units, count) ? end : nullptr;
#else
    (void)out;
    (void)text;
    return nullptr;
#endif
}

bool IsPlainAscii(std::string_view text) noexcept {
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 0x80 || kEscaped[c]) return false;
    }
    return true;
}

}  // namespace ReferenceHost
