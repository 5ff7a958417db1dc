#pragma once
// A file read in the C runtime's text mode: CR LF reads as LF, a CR on its
// own stays, and byte 0x1A ends the file. Others may read and write the file
// while it is open. It is read in large blocks and cut into lines in place,
// so a line costs a search for its LF, not a call per byte.

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Config.h"
#include "platform/UniqueHandle.h"

namespace Platform {

class TextFileReader {
public:
    // Opens `path` for reading; IsOpen() tells whether that worked.
    explicit TextFileReader(const std::wstring& path);
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    bool IsOpen() const noexcept { return opened_; }

    // The next line, without its LF: its bytes stay in the reader until the
    // next call, followed by a zero byte, so that line.data() is also the
    // line as a C string. False once nothing is left to read or reading
    // failed; a last line without an LF is still returned, while an LF that
    // ends the file adds no empty line. Memory running out ends reading as
    // if the file ended there.
    bool ReadLine(std::string_view& line);
    // ReadLine, without a call while the next LF is in the block already
    // read: every line but about one a block. For a reader asked once a line
    // while other work goes on between, as a file read a second time is.
    bool NextLine(std::string_view& line) {
        if (scanned_ < end_) {
            char* const data = buffer_.get();
            if (auto* lf =
                    static_cast<char*>(std::memchr(data + scanned_, '\n', end_ - scanned_))) {
                CutLine(lf, line);
                return true;
            }
            scanned_ = end_;
        }
        return ReadLine(line);
    }

private:
    // Text mode reads CR LF as LF. The Windows C runtime has done that before
    // a block arrives here; elsewhere the raw bytes come, and as an LF always
    // ends a line, dropping the one CR right before it does the same.
    static constexpr bool kDropCrBeforeLf = !VR08_WINDOWS;

    // Hands out the line that `lf`, the first LF not yet handed out, ends.
    void CutLine(char* lf, std::string_view& line) noexcept {
        char* const data = buffer_.get();
        char* lineEnd = lf;
        if (kDropCrBeforeLf && lineEnd > data + begin_ && lineEnd[-1] == '\r') --lineEnd;
        *lineEnd = '\0';
        line = std::string_view(data + begin_, static_cast<std::size_t>(lineEnd - data) - begin_);
        begin_ = scanned_ = static_cast<std::size_t>(lf - data) + 1;
    }

    // Makes room and reads the next block behind the bytes not yet handed
    // out; false when nothing more came.
    bool ReadBlock();
    // Up to `size` bytes of the file's text into `into`; 0 once the text has
    // ended or reading failed.
    std::size_t ReadText(char* into, std::size_t size);

    bool opened_ = false;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;    // the line being cut starts here
    std::size_t scanned_ = 0;  // no LF before here
    std::size_t end_ = 0;      // bytes read so far end here
    bool ended_ = false;       // nothing more will be read

#if VR08_WINDOWS
    std::ifstream stream_;
#else
    UniqueHandle<std::FILE*, &std::fclose> file_;
    bool textEnded_ = false;  // end of file or 0x1A reached
#endif
};

}  // namespace Platform
