#include "tools/vr08-import/inspect/ByteSurvey.h"

#include <algorithm>
#include <cstddef>

// Sixteen bytes a step where the compiler offers SSE2, which every x86-64
// build does; elsewhere a byte at a time.
#if defined(__SSE2__)
#include <emmintrin.h>
#define VR08_SURVEY_SSE2 1
#else
#define VR08_SURVEY_SSE2 0
#endif

namespace ReferenceHost {
namespace {

#if VR08_SURVEY_SSE2
constexpr std::size_t kStep = 16;
// The LFs are counted one byte late, which the ends of a run put right.
constexpr std::size_t kStepsPerTurn = 4;
// Byte counters overflow after 255 steps.
constexpr std::size_t kStepsPerRun = 255;

// One step of sixteen bytes at `at`. Loaded once more from one byte on, and
// compared with LF, they mark each byte an LF follows: a CR is told from a CR
// LF in place, with nothing carried from step to step. A byte, and its
// difference from CR where no LF follows, are zero exactly at an unusual
// byte, so the smallest of them shows whether a step held one. The LFs are
// counted in `lineFeeds`, one counter a byte.
inline void Look(const char* at, __m128i& lineFeeds, __m128i& least, __m128i lineFeed,
                 __m128i carriageReturn) {
    const __m128i lineFeedAfter =
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1)), lineFeed);
    lineFeeds = _mm_sub_epi8(lineFeeds, lineFeedAfter);
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    least = _mm_min_epu8(least, bytes);
    least = _mm_min_epu8(least, _mm_or_si128(_mm_xor_si128(bytes, carriageReturn), lineFeedAfter));
}

// `steps` steps of sixteen bytes from `text`, in runs the counters hold;
// false at the first run that holds an unusual byte.
bool LookInSteps(const char* text, std::size_t steps, std::uint64_t& lineFeeds) {
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i zero = _mm_setzero_si128();
    while (steps > 0) {
        const std::size_t run = std::min(steps, kStepsPerRun);
        steps -= run;
        __m128i counts = zero;
        __m128i least = _mm_set1_epi8(-1);
        // Four steps a turn, fewer operations a byte; the steps short of a
        // turn one by one.
        for (std::size_t turns = run / kStepsPerTurn; turns > 0;
             --turns, text += kStepsPerTurn * kStep) {
            Look(text, counts, least, lineFeed, carriageReturn);
            Look(text + kStep, counts, least, lineFeed, carriageReturn);
            Look(text + 2 * kStep, counts, least, lineFeed, carriageReturn);
            Look(text + 3 * kStep, counts, least, lineFeed, carriageReturn);
        }
        for (std::size_t left = run % kStepsPerTurn; left > 0; --left, text += kStep)
            Look(text, counts, least, lineFeed, carriageReturn);
        const __m128i sums = _mm_sad_epu8(counts, zero);
        lineFeeds += static_cast<std::uint64_t>(_mm_cvtsi128_si32(sums)) +
                     static_cast<std::uint64_t>(_mm_extract_epi16(sums, 4));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(least, zero)) != 0) return false;
    }
    return true;
}
#endif

}  // namespace

bool CanSurveyWith(SurveyWidth width) noexcept {
    return width == SurveyWidth::Bytes || VR08_SURVEY_SSE2 != 0;
}

SurveyWidth WidestSurvey() noexcept {
    return VR08_SURVEY_SSE2 ? SurveyWidth::Sse2 : SurveyWidth::Bytes;
}

ByteSurvey SurveyText(const char* text, std::size_t size, int next, SurveyWidth width) {
    ByteSurvey survey;
    std::size_t at = 0;
#if VR08_SURVEY_SSE2
    if (width == SurveyWidth::Sse2 && size > kStep) {
        if (text[0] == '\n') ++survey.lineFeeds;
        // The last step needs the byte after it.
        const std::size_t steps = (size - 1) / kStep;
        if (!LookInSteps(text, steps, survey.lineFeeds)) {
            survey.unusual = true;
            return survey;
        }
        at = steps * kStep;
        // Counted with the last step, the byte after it is counted below.
        if (text[at] == '\n') --survey.lineFeeds;
    }
#else
    (void)width;
#endif
    // Every CR before `at` was seen with the byte after it.
    bool afterCr = false;
    for (; at < size; ++at) {
        const char c = text[at];
        if (c == '\0' || (afterCr && c != '\n')) {
            survey.unusual = true;
            return survey;
        }
        if (c == '\n') ++survey.lineFeeds;
        afterCr = c == '\r';
    }
    survey.unusual = afterCr && next != '\n';
    return survey;
}

}  // namespace ReferenceHost
