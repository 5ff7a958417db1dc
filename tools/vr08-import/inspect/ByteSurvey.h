#pragma once
// One quick pass over a part of a file's text: its LFs counted, and whether
// it holds anything the module's text-mode reading treats otherwise than a
// line break (a zero byte, a CR that no LF follows). Clean text, nearly every
// file, is then done with; the rest is looked at byte by byte.

#include <cstddef>
#include <cstdint>

namespace ReferenceHost {

struct ByteSurvey {
    std::uint64_t lineFeeds = 0;
    bool unusual = false;  // a zero byte, or a CR that no LF follows
};

// How many bytes a step looks at: one, or SSE2's sixteen. Both give the same
// survey; the wider, where the build has it, is the quicker.
enum class SurveyWidth { Bytes, Sse2 };
bool CanSurveyWith(SurveyWidth width) noexcept;
SurveyWidth WidestSurvey() noexcept;

// Over `size` bytes at `text`; `next` is the byte after them (-1: none), which
// tells whether a CR at their end is part of a CR LF. Stops counting at the
// first unusual byte. `width` must be one the build has.
ByteSurvey SurveyText(const char* text, std::size_t size, int next, SurveyWidth width);
inline ByteSurvey SurveyText(const char* text, std::size_t size, int next) {
    return SurveyText(text, size, next, WidestSurvey());
}

}  // namespace ReferenceHost
