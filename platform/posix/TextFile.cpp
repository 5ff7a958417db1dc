#include "platform/TextFile.h"

#include <sys/stat.h>

#include <new>
#include <optional>

#include "platform/Utf8.h"

namespace Platform {
namespace {

constexpr int kEndOfFileMark = 0x1A;

// A path that is not valid UTF-16 names no file here: turned into UTF-8 some
// other way, it could name a different one.
std::FILE* OpenForReading(const std::wstring& path) {
    const std::optional<std::string> name = ToUtf8Exactly(path);
    return name ? std::fopen(name->c_str(), "rb") : nullptr;
}

}  // namespace

// A folder opens for reading here, but not on Windows; it must not count as
// an (empty) file.
TextFileReader::TextFileReader(const std::wstring& path) : file_(OpenForReading(path)) {
    struct stat status {};
    if (file_ && (fstat(fileno(file_), &status) != 0 || S_ISDIR(status.st_mode))) {
        (void)std::fclose(file_);
        file_ = nullptr;
    }
}

// Closing a file that was only read loses nothing, whatever fclose answers.
TextFileReader::~TextFileReader() {
    if (file_) (void)std::fclose(file_);
}

bool TextFileReader::IsOpen() const noexcept { return file_ != nullptr; }

// Text mode as the Windows C runtime does it, one byte at a time from the
// stdio buffer: a CR is dropped only when an LF follows it.
// Running out of memory ends reading as if the file ended there, as it puts
// the C++ stream there into a failed state.
bool TextFileReader::ReadLine(std::string& line) {
    line.clear();
    if (!file_ || ended_) return false;
    try {
        return ReadUntilLineEnd(line);
    } catch (const std::bad_alloc&) {
        ended_ = true;
        return false;
    }
}

bool TextFileReader::ReadUntilLineEnd(std::string& line) {
    bool tookAny = false;
    for (;;) {
        int c = getc_unlocked(file_);
        if (c == EOF || c == kEndOfFileMark) {
            ended_ = true;
            return tookAny;
        }
        tookAny = true;
        if (c == '\n') return true;
        if (c == '\r') {
            const int next = getc_unlocked(file_);
            if (next == '\n') return true;
            // One character pushed back after a read always fits.
            if (next != EOF) (void)ungetc(next, file_);
        }
        line.push_back(static_cast<char>(c));
    }
}

}  // namespace Platform
