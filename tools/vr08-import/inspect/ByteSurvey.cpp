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
// What one step of sixteen bytes at `at` shows: 0xFF where the byte after is
// an LF, and the bytes with a zero where one is unusual.
struct Step {
    __m128i lineFeedAfter;
    __m128i usual;
};

inline Step Look(const char* at, __m128i lineFeed, __m128i carriageReturn) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i lineFeedAfter =
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1)), lineFeed);
    const __m128i notLoneCr = _mm_or_si128(_mm_xor_si128(bytes, carriageReturn), lineFeedAfter);
    return {lineFeedAfter, _mm_min_epu8(bytes, notLoneCr)};
}
#endif

}  // namespace

ByteSurvey SurveyText(const char* text, std::size_t size, int next) {
    ByteSurvey survey;
    std::size_t at = 0;
#if VR08_SURVEY_SSE2
    // Each step takes sixteen bytes and, loaded once more from one byte on,
    // the byte after each of them, compared with LF once for both uses: a CR
    // is told from a CR LF in place, with nothing carried from step to step,
    // and the LFs are counted one byte late, which the ends of the run put
    // right. The tests for a zero byte and for a CR that no LF follows fold
    // into one: the byte, and its difference from CR where no LF follows, are
    // zero exactly at an unusual byte, and the smallest byte of a run of steps
    // shows whether any was.
    constexpr std::size_t kStep = 16;
    // Byte counters overflow after 255 steps.
    constexpr std::size_t kStepsPerSum = 255;
    if (size > kStep) {
        const __m128i lineFeed = _mm_set1_epi8('\n');
        const __m128i carriageReturn = _mm_set1_epi8('\r');
        const __m128i zero = _mm_setzero_si128();
        survey.lineFeeds += text[0] == '\n';
        // The last step needs the byte after it.
        for (std::size_t steps = (size - 1) / kStep; steps > 0;) {
            const std::size_t run = std::min(steps, kStepsPerSum);
            steps -= run;
            const char* step = text + at;
            __m128i counts = zero;
            __m128i least = _mm_set1_epi8(-1);
            // Two steps a turn, their LFs summed before they are counted:
            // fewer operations a byte, and fewer copies between registers.
            for (std::size_t pairs = run / 2; pairs > 0; --pairs, step += 2 * kStep) {
                const Step first = Look(step, lineFeed, carriageReturn);
                const Step second = Look(step + kStep, lineFeed, carriageReturn);
                counts =
                    _mm_sub_epi8(counts, _mm_add_epi8(first.lineFeedAfter, second.lineFeedAfter));
                least = _mm_min_epu8(least, _mm_min_epu8(first.usual, second.usual));
            }
            if (run % 2 != 0) {
                const Step last = Look(step, lineFeed, carriageReturn);
                counts = _mm_sub_epi8(counts, last.lineFeedAfter);
                least = _mm_min_epu8(least, last.usual);
            }
            at += run * kStep;
            const __m128i sums = _mm_sad_epu8(counts, zero);
            survey.lineFeeds += static_cast<std::uint64_t>(_mm_cvtsi128_si32(sums)) +
                                static_cast<std::uint64_t>(_mm_extract_epi16(sums, 4));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(least, zero)) != 0) {
                survey.unusual = true;
                return survey;
            }
        }
        // Counted with the last step, the byte after it is counted below.
        survey.lineFeeds -= text[at] == '\n';
    }
#endif
    // Every CR before `at` was seen with the byte after it.
    bool afterCr = false;
    for (; at < size; ++at) {
        const char c = text[at];
        if (c == '\0' || (afterCr && c != '\n')) {
            survey.unusual = true;
            return survey;
        }
        survey.lineFeeds += c == '\n';
        afterCr = c == '\r';
    }
    survey.unusual = afterCr && next != '\n';
    return survey;
}

}  // namespace ReferenceHost
