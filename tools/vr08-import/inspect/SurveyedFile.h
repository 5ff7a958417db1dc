#pragma once
// A file as the byte survey saw it before the module read it: its findings,
// the index of its lines, and the file kept open for the rare line looked at
// again, read alone by its offset. Nothing reads the file from its start a
// second time; once it is no longer the file the survey saw (its size or
// time of last writing changed), no line of it is read again.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "tools/vr08-import/inspect/LineIndex.h"
#include "tools/vr08-import/inspect/TextBytes.h"

namespace ReferenceHost {

class SurveyedFile {
public:
    // Surveys the file at `path` in place of the one before; none for
    // anything but a regular file or a file that does not open.
    std::optional<TextBytesFindings> Survey(const std::filesystem::path& path);
    // No file any more.
    void Forget() noexcept;

    const LineIndex& Index() const noexcept { return index_; }

    // The bytes of line `line` (from 0) as the module's text-mode reading
    // gives them: without their LF, the CR of a CR LF dropped, a zero byte
    // after them; valid until the next call. None past the last line, when
    // the file has changed since the survey, or when it cannot be read.
    std::optional<std::string_view> Line(std::size_t line);

    // Whether the file at the survey's path is no longer the one surveyed,
    // by its size and time of last writing (its identity is the caller's).
    bool Changed() const;

private:
    std::filesystem::path path_;
    std::ifstream file_;
    LineIndex index_;
    bool surveyed_ = false;
    bool changed_ = false;  // seen once, said so from then on
    std::uintmax_t size_ = 0;
    std::filesystem::file_time_type written_{};
    std::string line_;
};

}  // namespace ReferenceHost
