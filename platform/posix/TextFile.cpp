#include "platform/TextFile.h"

#include <sys/stat.h>

#include <cstring>

#include "platform/Utf8.h"

namespace Platform {
namespace {

constexpr char kEndOfFileMark = 0x1A;

}  // namespace

// A folder opens for reading here, but not on Windows; it must not count as
// an (empty) file.
TextFileReader::TextFileReader(const std::wstring& path)
    : file_(std::fopen(ToUtf8(path).c_str(), "rb")) {
    struct stat status {};
    if (file_ && (fstat(fileno(file_.Get()), &status) != 0 || S_ISDIR(status.st_mode)))
        file_.Reset();
    opened_ = static_cast<bool>(file_);
    ended_ = !opened_;
}

TextFileReader::~TextFileReader() = default;

// The file's bytes as the Windows C runtime's text mode gives them: read
// raw, cut at the first 0x1A, and with every CR that an LF follows dropped.
// A CR that ends a block is held back until the next block shows what
// follows it.
std::size_t TextFileReader::ReadText(char* into, std::size_t size) {
    // A block of a lone CR gives nothing yet; that is not the end.
    std::size_t count = 0;
    while (count == 0 && !textEnded_) {
        if (heldCr_) {
            into[count++] = '\r';
            heldCr_ = false;
        }
        const std::size_t read = std::fread(into + count, 1, size - count, file_.Get());
        if (read == 0) {
            textEnded_ = true;
            break;
        }
        count += read;
        if (const void* mark = std::memchr(into, kEndOfFileMark, count)) {
            count = static_cast<std::size_t>(static_cast<const char*>(mark) - into);
            textEnded_ = true;
        }
        count = TranslateLineEnds(into, count, !textEnded_);
    }
    return count;
}

// In place; `more` says whether text may follow this block.
std::size_t TextFileReader::TranslateLineEnds(char* text, std::size_t size, bool more) {
    char* out = text;
    const char* in = text;
    const char* const end = text + size;
    while (in < end) {
        const auto* cr = static_cast<const char*>(std::memchr(in, '\r', end - in));
        const char* const stop = cr ? cr : end;
        if (out != in) std::memmove(out, in, stop - in);
        out += stop - in;
        if (!cr) break;
        in = cr + 1;
        if (in == end) {
            if (more)
                heldCr_ = true;
            else
                *out++ = '\r';
            break;
        }
        if (*in != '\n') *out++ = '\r';
    }
    return static_cast<std::size_t>(out - text);
}

}  // namespace Platform
