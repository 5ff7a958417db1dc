/*
 * Reads a file in blocks and gathers what a text-mode reading of it would lose, along with its
 * size, line count and encoding. ScanTextBytes feeds each block to Scan, which splits it at the
 * first 0x1A: the text before goes to ScanText, what follows is only checked for more than blanks.
 * ScanText falls back to a byte-by-byte walk where the quick survey reports something unusual. The
 * state between blocks lives in the scanner, so blocks must come in file order, each starting with
 * the bytes the last Scan left over, and Finish comes after the last.
 */
#include "tools/vr08-import/inspect/TextBytes.h"

#include "tools/vr08-import/inspect/ByteSurvey.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <system_error>

namespace ReferenceHost {
namespace {

constexpr char kEndOfFileMark = 0x1A;
constexpr std::size_t kLookahead = 2;
constexpr std::size_t kStartLookedAt = 4096;
constexpr std::size_t kBlockSize = std::size_t{1} << 20;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' ||
           c == kEndOfFileMark;
}

}  // namespace

std::size_t TextBytesScanner::Scan(std::string_view bytes, bool last) {
    // A part shorter than the lookahead gives 0 here, not a wrapped difference, and the caller
    // keeps it all.
    const std::size_t done =
        last ? bytes.size() : bytes.size() - std::min(bytes.size(), kLookahead);
    // Taken from the raw bytes, also past a 0x1A, and only up to `done`, so bytes handed over
    // twice are not stored twice.
    if (start_.size() < kStartLookedAt)
        start_.append(bytes.substr(0, std::min(done, kStartLookedAt - start_.size())));
    const char* const data = bytes.data();
    if (textEnded_) {
        ScanAfterEndMark(data, done);
    } else {
        // What lies at or after a 0x1A is no text, also as what follows a CR.
        const void* const mark = std::memchr(data, kEndOfFileMark, bytes.size());
        const std::size_t textLimit =
            mark ? static_cast<std::size_t>(static_cast<const char*>(mark) - data) : bytes.size();
        // A mark among the two held-back bytes waits: with 10 bytes, not the last, and a mark at
        // 9, `done` and `text` are both 8, and the next part meets the mark at its index 1.
        const std::size_t text = std::min(done, textLimit);
        ScanText(data, text, textLimit);
        if (text < done) {
            textEnded_ = true;
            markOffset_ = offset_ + text;
            markLine_ = lineFeeds_ + 1;
            if (index_) index_->Finish(markOffset_);
            ScanAfterEndMark(data + text + 1, done - text - 1);
        }
    }
    // Moved on last, since the steps above take it as the offset of the part's first byte.
    offset_ += done;
    return done;
}

// Clean text, the usual case, costs one quick pass; a part where something
// unusual shows is looked at byte by byte.
void TextBytesScanner::ScanText(const char* text, std::size_t size, std::size_t limit) {
    if (size == 0) return;
    if (!utf8_.Refuted()) utf8_.Feed(reinterpret_cast<const unsigned char*>(text), size);
    lastTextByte_ = text[size - 1];
    if (index_) {
        try {
            index_->Walk(text, size, offset_);
        } catch (const std::bad_alloc&) {
            DropIndex();
        }
    }
    // Inside a zero tail even clean text must be walked, as its bytes are counted up to the LF.
    // The survey's line feeds are added only when it returns early, so the walk never counts them
    // twice.
    if (!inZeroTail_) {
        const int next = size < limit ? static_cast<unsigned char>(text[size]) : -1;
        const ByteSurvey survey = SurveyText(text, size, next);
        if (!survey.unusual) {
            lineFeeds_ += survey.lineFeeds;
            return;
        }
    }
    ScanTextByteByByte(text, size, limit);
}

void TextBytesScanner::ScanTextByteByByte(const char* text, std::size_t size, std::size_t limit) {
    // The byte `n` places after `i`, or none at the end of the text.
    const auto after = [&](std::size_t i, std::size_t n) -> int {
        return i + n < limit ? static_cast<unsigned char>(text[i + n]) : -1;
    };
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '\n') {
            if (inZeroTail_) EndZeroTail();
            ++lineFeeds_;
        } else if (inZeroTail_) {
            if (c == '\r' && after(i, 1) == '\n') continue;
            ++zeroTail_.bytesAfter;
            // Further zeros lengthen the tail but start none: "ab\0\0x\r\n" gives offset 2 and two
            // bytes after, the second zero and the x.
            zeroTailUsed_ = zeroTailUsed_ || (c != '\0' && !IsBlank(c));
        } else if (c == '\0') {
            inZeroTail_ = true;
            zeroTailUsed_ = false;
            zeroTail_ = {offset_ + i, lineFeeds_ + 1, 0, 0};
        } else if (c == '\r') {
            // A CR at the end of its line, or before the CR of a CR LF, joins nothing.
            const int next = after(i, 1);
            // In "a\r\r\n" neither CR counts; in "a\rb" the CR does.
            if (next == -1 || next == '\n' || (next == '\r' && after(i, 2) == '\n')) continue;
            if (!found_.loneCr)
                found_.loneCr = TextBytesFindings::LoneCr{offset_ + i, lineFeeds_ + 1, 0};
            ++found_.loneCr->count;
        }
    }
}

void TextBytesScanner::ScanAfterEndMark(const char* bytes, std::size_t size) {
    if (!markFollowed_) markFollowed_ = !std::all_of(bytes, bytes + size, IsBlank);
}

// A tail of blanks and zeros alone is dropped; the first used one is kept whole, later ones only
// raise its count.
void TextBytesScanner::EndZeroTail() {
    inZeroTail_ = false;
    if (!zeroTailUsed_) return;
    if (found_.zeroByte)
        ++found_.zeroByte->moreLines;
    else
        found_.zeroByte = zeroTail_;
}

// What is left of the lines is of no use, and the memory is given back.
void TextBytesScanner::DropIndex() noexcept {
    if (!index_) return;
    index_->Clear();
    index_ = nullptr;
}

TextBytesFindings TextBytesScanner::Finish() {
    if (inZeroTail_) EndZeroTail();
    // When a 0x1A ended the text, the index was already finished at the mark.
    if (index_ && !textEnded_) {
        try {
            index_->Finish(offset_);
        } catch (const std::bad_alloc&) {
            DropIndex();
        }
    }
    found_.size = offset_;
    // A last line without LF counts too: "a\nb" has two lines, "a\n" one, and empty text none, as
    // lastTextByte_ starts out as LF.
    found_.lines = lineFeeds_ + (lastTextByte_ != '\n' ? 1 : 0);
    found_.encoding = EncodingOfStart(start_);
    if (found_.encoding == TextEncoding::CodePage && utf8_.IsMultiByteUtf8())
        found_.encoding = TextEncoding::Utf8;
    if (textEnded_ && markFollowed_)
        found_.endMark =
            TextBytesFindings::EndMark{markOffset_, markLine_, offset_ - markOffset_ - 1};
    return found_;
}

TextBytesFindings ScanTextBytes(std::istream& file, LineIndex* index) {
    if (index) index->Clear();
    const std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(kBlockSize);
    TextBytesScanner scanner(index);
    std::size_t held = 0;
    for (;;) {
        file.read(buffer.get() + held, static_cast<std::streamsize>(kBlockSize - held));
        held += static_cast<std::size_t>(file.gcount());
        // A read that fails ends the scan as the end of the file would.
        const bool last = !file;
        // A file of exactly one block fills the first read without failing; the next read gets
        // nothing, and the two bytes held over are then scanned as the last part.
        const std::size_t done = scanner.Scan(std::string_view(buffer.get(), held), last);
        if (last) break;
        std::memmove(buffer.get(), buffer.get() + done, held - done);
        held -= done;
    }
    return scanner.Finish();
}

std::optional<TextBytesFindings> ScanTextBytes(const std::filesystem::path& path,
                                               LineIndex* index) {
    // Cleared before the checks, so a file that is refused leaves no lines of an earlier one
    // behind.
    if (index) index->Clear();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return ScanTextBytes(file, index);
}

}  // namespace ReferenceHost
