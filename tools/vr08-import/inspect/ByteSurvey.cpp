#include "tools/vr08-import/inspect/ByteSurvey.h"

// Sixteen bytes a step where the compiler offers SSE2, which every x86-64
// build does; elsewhere a byte at a time.
#if defined(__SSE2__)
#include <emmintrin.h>
#define VR08_SURVEY_SSE2 1
#else
#define VR08_SURVEY_SSE2 0
#endif

namespace ReferenceHost {

ByteSurvey SurveyText(const char* text, std::size_t size, int next) {
    ByteSurvey survey;
    std::size_t at = 0;
    bool afterCr = false;
#if VR08_SURVEY_SSE2
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i zero = _mm_setzero_si128();
    constexpr std::size_t kStep = 16;
    // Byte counters overflow after 255 steps.
    constexpr int kStepsPerSum = 255;
    while (size - at >= kStep) {
        __m128i counts = _mm_setzero_si128();
        unsigned unusual = 0;
        for (int step = 0; step < kStepsPerSum && size - at >= kStep; ++step, at += kStep) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
            const __m128i isLineFeed = _mm_cmpeq_epi8(bytes, lineFeed);
            counts = _mm_sub_epi8(counts, isLineFeed);
            const auto lineFeeds = static_cast<unsigned>(_mm_movemask_epi8(isLineFeed));
            const auto crs =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, carriageReturn)));
            const auto zeros =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero)));
            // Each byte after a CR, this step's first one included, must be an LF.
            const unsigned afterCrs = ((crs << 1) | (afterCr ? 1u : 0u)) & 0xFFFFu;
            unusual |= zeros | (afterCrs & ~lineFeeds);
            afterCr = (crs & 0x8000u) != 0;
        }
        const __m128i sums = _mm_sad_epu8(counts, zero);
        survey.lineFeeds += static_cast<std::uint64_t>(_mm_cvtsi128_si32(sums)) +
                            static_cast<std::uint64_t>(_mm_extract_epi16(sums, 4));
        if (unusual != 0) {
            survey.unusual = true;
            return survey;
        }
    }
#endif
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
