#pragma once
// What a file's raw bytes hold that the module's text-mode reading drops
// without a word: the text ends at the first byte 0x1A, a zero byte ends its
// line's text, and a CR that no LF follows ends no line (CR LF reads as LF).
// The scan is one quick pass of the byte survey over the file, which also
// walks its lines for what the steps after the module's read need; only a
// part where something unusual is found is looked at byte by byte.

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "tools/vr08-import/inspect/LineIndex.h"
#include "tools/vr08-import/inspect/TextEncoding.h"

namespace ReferenceHost {

// Offsets count bytes from the file's start, lines from 1 as the module
// numbers them (its line index plus one).
struct TextBytesFindings {
    std::uint64_t size = 0;   // bytes in the file
    std::uint64_t lines = 0;  // lines the module reads
    TextEncoding encoding = TextEncoding::CodePage;

    // The first 0x1A, when anything but blanks (white space, 0x1A) follows.
    struct EndMark {
        std::uint64_t offset = 0;
        std::uint64_t line = 0;
        std::uint64_t bytesAfter = 0;  // to the end of the file
    };
    std::optional<EndMark> endMark;

    // The first zero byte in the text after which its line holds more than
    // blanks and zero bytes.
    struct ZeroByte {
        std::uint64_t offset = 0;
        std::uint64_t line = 0;
        std::uint64_t bytesAfter = 0;  // to the line's end, the CR of a CR LF not counted
        std::uint64_t moreLines = 0;   // lines after it where the same happens
    };
    std::optional<ZeroByte> zeroByte;

    // CRs that join what follows them to their line: a CR that is not part
    // of CR LF and that text follows on the same line.
    struct LoneCr {
        std::uint64_t offset = 0;  // of the first
        std::uint64_t line = 0;
        std::uint64_t count = 0;
    };
    std::optional<LoneCr> loneCr;
};

class TextBytesScanner {
public:
    // Given `index`, the lines the module reads are walked into it; should
    // memory run out for it, it is left empty.
    explicit TextBytesScanner(LineIndex* index = nullptr) noexcept : index_(index) {}

    // Looks at `bytes`, the next part of the file, and returns how many of
    // them it is done with: all when `last`, else all but the final two,
    // which a CR needs to tell what follows it; the caller hands those over
    // again at the start of the next part.
    std::size_t Scan(std::string_view bytes, bool last);
    TextBytesFindings Finish();

private:
    void ScanText(const char* text, std::size_t size, std::size_t lookahead);
    void ScanTextByteByByte(const char* text, std::size_t size, std::size_t lookahead);
    void ScanAfterEndMark(const char* bytes, std::size_t size);
    void EndZeroTail();
    void DropIndex() noexcept;

    LineIndex* index_;  // none once given up on
    TextBytesFindings found_;
    std::uint64_t offset_ = 0;  // of the next byte handed over
    std::string start_;         // the file's first bytes, for its encoding
    Utf8Check utf8_;            // over the text, up to a 0x1A
    bool textEnded_ = false;    // a 0x1A was reached
    std::uint64_t markOffset_ = 0;
    std::uint64_t markLine_ = 0;
    bool markFollowed_ = false;  // by more than blanks
    std::uint64_t lineFeeds_ = 0;
    char lastTextByte_ = '\n';
    // A line whose text a zero byte ended: the part after it so far.
    bool inZeroTail_ = false;
    bool zeroTailUsed_ = false;  // holds more than blanks and zeros
    TextBytesFindings::ZeroByte zeroTail_;
};

// The findings for the file `file` holds, scanned through from where it
// stands; given `index`, what TextBytesScanner walks into it.
TextBytesFindings ScanTextBytes(std::istream& file, LineIndex* index = nullptr);
// The same for the file at `path`; none for anything but a regular file (a
// FIFO read here would lose its bytes for the module) or a file that does
// not open.
std::optional<TextBytesFindings> ScanTextBytes(const std::filesystem::path& path,
                                               LineIndex* index = nullptr);

}  // namespace ReferenceHost
