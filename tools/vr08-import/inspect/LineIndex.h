#pragma once
// What the byte survey keeps of each line of a file for the steps after the
// module's read: where the line starts and its point number (field 0, as the
// module reads it: text mode, the thread's code page, trimmed, in UTF-8), with
// the longest line and whether the text is all blanks. About a dozen bytes a
// line and its point's own, so that a record's point is a look-up and a line
// looked at again is read alone, by its offset.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnsiText.h"

namespace ReferenceHost {

class LineIndex {
public:
    // The next `size` bytes of the file's text at `text`, from offset
    // `offset` on, none of them at or past the 0x1A that ends the text. May
    // throw std::bad_alloc.
    void Walk(const char* text, std::size_t size, std::uint64_t offset);
    // The text ended at offset `end`.
    void Finish(std::uint64_t end);
    // Nothing kept, the memory given back.
    void Clear() noexcept;

    // Lines as the module numbers them (from 0).
    std::size_t Lines() const noexcept { return starts_.size(); }
    // The offsets of line `line`'s first byte and of the byte after its LF
    // (the text's end for the last line).
    std::uint64_t Start(std::size_t line) const noexcept { return starts_[line]; }
    std::uint64_t End(std::size_t line) const noexcept {
        return line + 1 < starts_.size() ? starts_[line + 1] : end_;
    }
    // Points longer than this are not kept: a line of megabytes without a
    // separator would otherwise be held whole.
    static constexpr std::size_t kLongestPoint = std::size_t{64} * 1024;

    // The point number of line `line`; none past the last line or where it
    // was too long to keep (its line is then read again for it).
    std::optional<std::string_view> Point(std::size_t line) const noexcept {
        if (line >= pointEnds_.size()) return std::nullopt;
        if (!unkept_.empty() && std::binary_search(unkept_.begin(), unkept_.end(), line))
            return std::nullopt;
        const std::size_t begin = line == 0 ? 0 : pointEnds_[line - 1];
        return std::string_view(points_).substr(begin, pointEnds_[line] - begin);
    }

    // Whether the last line ends in an LF, as every line before it does.
    bool EndsInLineFeed() const noexcept { return endsInLineFeed_; }
    // In bytes, the LF not counted.
    std::uint64_t Longest() const noexcept { return longest_; }
    // Bytes of all lines, their LF (or CR LF) not counted.
    std::uint64_t TextSize() const noexcept { return textSize_; }
    // Whether the text holds nothing but ASCII white space (so does none).
    bool OnlyBlanks() const noexcept { return onlyBlanks_; }

private:
    void BeginLine(std::uint64_t start);
    void EndPoint(std::string_view bytes, bool ascii, bool beforeLineFeed);
    void EndLine(std::uint64_t end, bool crLf);

    std::vector<std::uint64_t> starts_;
    // Where each line's point ends in points_, the next one starting there.
    std::vector<std::uint32_t> pointEnds_;
    std::string points_;
    std::vector<std::size_t> unkept_;  // lines whose points are too long, in order
    std::uint64_t end_ = 0;
    std::uint64_t longest_ = 0;
    std::uint64_t textSize_ = 0;
    bool onlyBlanks_ = true;
    bool endsInLineFeed_ = false;
    // The line being walked: open once a byte of it came; its point's bytes
    // until a '|', a zero byte (which ends the line's text) or its LF.
    bool lineOpen_ = false;
    bool inPoint_ = false;
    std::string point_;            // only where a block ends inside the point
    bool pointTooLong_ = false;    // past kLongestPoint: not kept
    unsigned char pointHigh_ = 0;  // its bytes' bits together: 0x80 for one not ASCII
    std::wstring wide_;
    char lastByte_ = '\n';
    // Made at the first point that is not ASCII.
    std::optional<Platform::AnsiDecoder> decoder_;
};

}  // namespace ReferenceHost
