#pragma once
// One quick pass over a part of a file's text: its LFs counted, and whether
// it holds anything the module's text-mode reading treats otherwise than a
// line break (a zero byte, a CR that no LF follows). Clean text, nearly every
// file, is then done with; the rest is looked at byte by byte.

#include <cstddef>
#include <cstdint>

namespace ReferenceHost {

class LineEnds;

struct ByteSurvey {
    std::uint64_t lineFeeds = 0;
    bool unusual = false;  // a zero byte, or a CR that no LF follows
};

// How many bytes a step looks at: one, SSE2's sixteen or AVX2's thirty-two.
// Each gives the same survey; the widest the processor runs is the quickest.
enum class SurveyWidth { Bytes, Sse2, Avx2 };
bool CanSurveyWith(SurveyWidth width) noexcept;
SurveyWidth WidestSurvey() noexcept;

// Over `size` bytes at `text`; `next` is the byte after them (-1: none), which
// tells whether a CR at their end is part of a CR LF. Stops counting at the
// first unusual byte. `width` must be one the processor runs. Given `ends`,
// the offset of each LF counted is added to them, `offset` being that of
// `text`, which the offsets of all `size` bytes must fit beside; after an
// unusual byte they are of no use.
ByteSurvey SurveyText(const char* text, std::size_t size, int next, SurveyWidth width,
                      LineEnds* ends = nullptr, std::uint32_t offset = 0);
inline ByteSurvey SurveyText(const char* text, std::size_t size, int next, LineEnds* ends = nullptr,
                             std::uint32_t offset = 0) {
    return SurveyText(text, size, next, WidestSurvey(), ends, offset);
}

}  // namespace ReferenceHost
