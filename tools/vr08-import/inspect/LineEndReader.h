#pragma once
// A file read again with the LFs the byte survey found, which cuts each line
// with no search: the lines are those Platform::TextFileReader gives for the
// file as the survey saw it (CR LF read as LF, which is all text mode changes
// where the survey found nothing unusual). Each line's LF is checked where it
// was found, and the file's size at its end; once the file is seen to differ,
// no more lines come and Lost() says so, for the caller to read it the usual
// way.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "tools/vr08-import/inspect/LineEnds.h"

namespace ReferenceHost {

class LineEndReader {
public:
    // `ends` must be complete; the file is opened at the first line asked for.
    LineEndReader(std::filesystem::path path, LineEnds&& ends) noexcept
        : path_(std::move(path)), ends_(std::move(ends)) {}

    // The next line as TextFileReader::ReadLine gives it: without its LF, a
    // zero byte after it, valid until the next call. False at the end of the
    // file or once it is lost.
    bool NextLine(std::string_view& line) {
        if (next_ < ends_.Count()) {
            // Lines are asked for one after another: this one's LF is past
            // where it starts, though maybe not read yet.
            const std::uint64_t lineFeed = ends_[next_] - base_;
            if (lineFeed < end_ && buffer_[lineFeed] == '\n') {
                Cut(static_cast<std::size_t>(lineFeed), line);
                return true;
            }
        }
        return NextLineAfterReading(line);
    }

    // The file is not the one the survey saw: it changed or failed to read.
    bool Lost() const noexcept { return lost_; }

private:
    void Cut(std::size_t lineFeed, std::string_view& line) noexcept {
        char* const data = buffer_.get();
        std::size_t lineEnd = lineFeed;
        // Every CR the survey found has an LF after it.
        if (lineEnd > begin_ && data[lineEnd - 1] == '\r') --lineEnd;
        data[lineEnd] = '\0';
        line = std::string_view(data + begin_, lineEnd - begin_);
        begin_ = lineFeed + 1;
        ++next_;
    }
    bool NextLineAfterReading(std::string_view& line);
    // Reads until the buffer holds the file up to offset `upTo` (its end
    // excluded); false, and lost, when the file does not hold that much.
    bool ReadUpTo(std::uint64_t upTo);
    bool Lose() noexcept {
        lost_ = true;
        return false;
    }

    std::filesystem::path path_;
    LineEnds ends_;
    std::ifstream file_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::uint64_t base_ = 0;  // the file's offset of the buffer's first byte
    std::size_t begin_ = 0;   // the next line starts here in the buffer
    std::size_t end_ = 0;     // the bytes read end here
    std::size_t next_ = 0;    // the next line's LF, by its index in ends_
    bool lost_ = false;
    bool ended_ = false;  // the last line has been handed out
};

}  // namespace ReferenceHost
