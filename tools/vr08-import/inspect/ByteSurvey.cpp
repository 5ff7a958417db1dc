#include "tools/vr08-import/inspect/ByteSurvey.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "tools/vr08-import/inspect/LineEnds.h"

// Sixteen bytes a step where the compiler offers SSE2, which every x86-64
// build does, and thirty-two where the processor has AVX2, asked at run time;
// elsewhere a byte at a time.
#if defined(__SSE2__)
#include <immintrin.h>
#define VR08_SURVEY_SSE2 1
#else
#define VR08_SURVEY_SSE2 0
#endif
// GCC and clang build an AVX2 function in an SSE2 build, and tell at run time
// whether the processor runs it.
#if VR08_SURVEY_SSE2 && (defined(__GNUC__) || defined(__clang__))
#define VR08_SURVEY_AVX2 1
#else
#define VR08_SURVEY_AVX2 0
#endif

namespace ReferenceHost {
namespace {

constexpr std::size_t kSse2Step = 16;
constexpr std::size_t kAvx2Step = 32;

#if VR08_SURVEY_SSE2
// The LFs are counted one byte late, which the ends of a run put right.
constexpr std::size_t kStepsPerTurn = 4;
// Byte counters overflow after 255 steps.
constexpr std::size_t kStepsPerRun = 255;

// The offsets of the LFs a step marks in `mask`, one bit a byte from
// `after`, written at `out`. A step holds one LF at most but among blank
// lines, so the first is taken on its own.
inline void Keep(std::uint32_t mask, std::uint32_t*& out, std::uint32_t after) {
    if (mask == 0) return;
    *out++ = after + static_cast<std::uint32_t>(std::countr_zero(mask));
    for (mask &= mask - 1; mask != 0; mask &= mask - 1)
        [[unlikely]]* out++ = after + static_cast<std::uint32_t>(std::countr_zero(mask));
}

// One step of sixteen bytes at `at`. Loaded once more from one byte on, and
// compared with LF, they mark each byte an LF follows: a CR is told from a CR
// LF in place, with nothing carried from step to step. A byte, and its
// difference from CR where no LF follows, are zero exactly at an unusual
// byte, so the smallest of them shows whether a step held one. The LFs are
// counted in `lineFeeds`, one counter a byte, or, with kKeep, their offsets
// written at `out` instead, `after` being the offset of the byte after `at`.
template <bool kKeep>
inline void Look(const char* at, __m128i& lineFeeds, __m128i& least, __m128i lineFeed,
                 __m128i carriageReturn, std::uint32_t*& out, std::uint32_t after) {
    const __m128i lineFeedAfter =
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1)), lineFeed);
    if constexpr (kKeep) {
        Keep(static_cast<std::uint32_t>(_mm_movemask_epi8(lineFeedAfter)), out, after);
    } else {
        lineFeeds = _mm_sub_epi8(lineFeeds, lineFeedAfter);
    }
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    least = _mm_min_epu8(least, bytes);
    least = _mm_min_epu8(least, _mm_or_si128(_mm_xor_si128(bytes, carriageReturn), lineFeedAfter));
}

// `steps` steps of sixteen bytes from `text`, in runs the counters hold;
// false at the first run that holds an unusual byte. With kKeep the LFs'
// offsets go to `ends`, `offset` being that of `text`, and are counted from
// there.
template <bool kKeep>
bool LookSse2(const char* text, std::size_t steps, std::uint64_t& lineFeeds, LineEnds* ends,
              std::uint32_t offset) {
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i zero = _mm_setzero_si128();
    while (steps > 0) {
        const std::size_t run = std::min(steps, kStepsPerRun);
        steps -= run;
        __m128i counts = zero;
        __m128i least = _mm_set1_epi8(-1);
        std::uint32_t* out = kKeep ? ends->Room(run * kSse2Step) : nullptr;
        std::uint32_t* const first = out;
        // Four steps a turn, fewer operations a byte; the steps short of a
        // turn one by one.
        for (std::size_t turns = run / kStepsPerTurn; turns > 0;
             --turns, text += kStepsPerTurn * kSse2Step, offset += kStepsPerTurn * kSse2Step) {
            Look<kKeep>(text, counts, least, lineFeed, carriageReturn, out, offset + 1);
            Look<kKeep>(text + kSse2Step, counts, least, lineFeed, carriageReturn, out,
                        offset + kSse2Step + 1);
            Look<kKeep>(text + 2 * kSse2Step, counts, least, lineFeed, carriageReturn, out,
                        offset + 2 * kSse2Step + 1);
            Look<kKeep>(text + 3 * kSse2Step, counts, least, lineFeed, carriageReturn, out,
                        offset + 3 * kSse2Step + 1);
        }
        for (std::size_t left = run % kStepsPerTurn; left > 0;
             --left, text += kSse2Step, offset += kSse2Step)
            Look<kKeep>(text, counts, least, lineFeed, carriageReturn, out, offset + 1);
        if constexpr (kKeep) {
            ends->KeepUpTo(out);
            lineFeeds += static_cast<std::uint64_t>(out - first);
        } else {
            const __m128i sums = _mm_sad_epu8(counts, zero);
            lineFeeds += static_cast<std::uint64_t>(_mm_cvtsi128_si32(sums)) +
                         static_cast<std::uint64_t>(_mm_extract_epi16(sums, 4));
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(least, zero)) != 0) return false;
    }
    return true;
}
#endif

#if VR08_SURVEY_AVX2
// The same as Look, thirty-two bytes a step.
template <bool kKeep>
[[gnu::target("avx2")]] inline void LookWide(const char* at, __m256i& lineFeeds, __m256i& least,
                                             __m256i lineFeed, __m256i carriageReturn,
                                             std::uint32_t*& out, std::uint32_t after) {
    const __m256i lineFeedAfter =
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1)), lineFeed);
    if constexpr (kKeep) {
        Keep(static_cast<std::uint32_t>(_mm256_movemask_epi8(lineFeedAfter)), out, after);
    } else {
        lineFeeds = _mm256_sub_epi8(lineFeeds, lineFeedAfter);
    }
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    least = _mm256_min_epu8(least, bytes);
    least = _mm256_min_epu8(
        least, _mm256_or_si256(_mm256_xor_si256(bytes, carriageReturn), lineFeedAfter));
}

// The same as LookSse2, `steps` steps of thirty-two bytes.
template <bool kKeep>
[[gnu::target("avx2")]] bool LookAvx2(const char* text, std::size_t steps, std::uint64_t& lineFeeds,
                                      LineEnds* ends, std::uint32_t offset) {
    const __m256i lineFeed = _mm256_set1_epi8('\n');
    const __m256i carriageReturn = _mm256_set1_epi8('\r');
    const __m256i zero = _mm256_setzero_si256();
    while (steps > 0) {
        const std::size_t run = std::min(steps, kStepsPerRun);
        steps -= run;
        __m256i counts = zero;
        __m256i least = _mm256_set1_epi8(-1);
        std::uint32_t* out = kKeep ? ends->Room(run * kAvx2Step) : nullptr;
        std::uint32_t* const first = out;
        for (std::size_t turns = run / kStepsPerTurn; turns > 0;
             --turns, text += kStepsPerTurn * kAvx2Step, offset += kStepsPerTurn * kAvx2Step) {
            LookWide<kKeep>(text, counts, least, lineFeed, carriageReturn, out, offset + 1);
            LookWide<kKeep>(text + kAvx2Step, counts, least, lineFeed, carriageReturn, out,
                            offset + kAvx2Step + 1);
            LookWide<kKeep>(text + 2 * kAvx2Step, counts, least, lineFeed, carriageReturn, out,
                            offset + 2 * kAvx2Step + 1);
            LookWide<kKeep>(text + 3 * kAvx2Step, counts, least, lineFeed, carriageReturn, out,
                            offset + 3 * kAvx2Step + 1);
        }
        for (std::size_t left = run % kStepsPerTurn; left > 0;
             --left, text += kAvx2Step, offset += kAvx2Step)
            LookWide<kKeep>(text, counts, least, lineFeed, carriageReturn, out, offset + 1);
        if constexpr (kKeep) {
            ends->KeepUpTo(out);
            lineFeeds += static_cast<std::uint64_t>(out - first);
        } else {
            const __m256i sums = _mm256_sad_epu8(counts, zero);
            lineFeeds += static_cast<std::uint64_t>(_mm256_extract_epi64(sums, 0)) +
                         static_cast<std::uint64_t>(_mm256_extract_epi64(sums, 1)) +
                         static_cast<std::uint64_t>(_mm256_extract_epi64(sums, 2)) +
                         static_cast<std::uint64_t>(_mm256_extract_epi64(sums, 3));
        }
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(least, zero)) != 0) return false;
    }
    return true;
}
#endif

// The bytes a step of `width` takes; 0 for a width this build does not have.
std::size_t StepOf(SurveyWidth width) {
    if (width == SurveyWidth::Avx2 && VR08_SURVEY_AVX2) return kAvx2Step;
    if (width == SurveyWidth::Sse2 && VR08_SURVEY_SSE2) return kSse2Step;
    return 0;
}

// `steps` steps of `width` from `text`; false where they hold an unusual
// byte. Only a width this build has is asked for (StepOf).
bool LookInSteps(SurveyWidth width, const char* text, std::size_t steps, std::uint64_t& lineFeeds,
                 LineEnds* ends, std::uint32_t offset) {
#if VR08_SURVEY_AVX2
    if (width == SurveyWidth::Avx2)
        return ends ? LookAvx2<true>(text, steps, lineFeeds, ends, offset)
                    : LookAvx2<false>(text, steps, lineFeeds, nullptr, 0);
#endif
#if VR08_SURVEY_SSE2
    if (width == SurveyWidth::Sse2)
        return ends ? LookSse2<true>(text, steps, lineFeeds, ends, offset)
                    : LookSse2<false>(text, steps, lineFeeds, nullptr, 0);
#endif
    return steps == 0;
}

}  // namespace

bool CanSurveyWith(SurveyWidth width) noexcept {
    switch (width) {
        case SurveyWidth::Bytes:
            return true;
        case SurveyWidth::Sse2:
            return VR08_SURVEY_SSE2 != 0;
        case SurveyWidth::Avx2:
#if VR08_SURVEY_AVX2
            return __builtin_cpu_supports("avx2");
#else
            return false;
#endif
    }
    return false;
}

SurveyWidth WidestSurvey() noexcept {
    static const SurveyWidth widest = CanSurveyWith(SurveyWidth::Avx2)   ? SurveyWidth::Avx2
                                      : CanSurveyWith(SurveyWidth::Sse2) ? SurveyWidth::Sse2
                                                                         : SurveyWidth::Bytes;
    return widest;
}

ByteSurvey SurveyText(const char* text, std::size_t size, int next, SurveyWidth width,
                      LineEnds* ends, std::uint32_t offset) {
    ByteSurvey survey;
    std::size_t at = 0;
    const std::size_t step = StepOf(width);
    if (step != 0 && size > step) {
        if (text[0] == '\n') {
            ++survey.lineFeeds;
            if (ends) ends->Add(offset);
        }
        // The last step needs the byte after it.
        const std::size_t steps = (size - 1) / step;
        if (!LookInSteps(width, text, steps, survey.lineFeeds, ends, offset)) {
            survey.unusual = true;
            return survey;
        }
        at = steps * step;
        // Counted with the last step, the byte after it is counted below.
        if (text[at] == '\n') {
            --survey.lineFeeds;
            if (ends) ends->DropLast();
        }
    }
    // Every CR before `at` was seen with the byte after it.
    bool afterCr = false;
    for (; at < size; ++at) {
        const char c = text[at];
        if (c == '\0' || (afterCr && c != '\n')) {
            survey.unusual = true;
            return survey;
        }
        if (c == '\n') {
            ++survey.lineFeeds;
            if (ends) ends->Add(offset + static_cast<std::uint32_t>(at));
        }
        afterCr = c == '\r';
    }
    survey.unusual = afterCr && next != '\n';
    return survey;
}

}  // namespace ReferenceHost
