#include "platform/TextFile.h"

#include <sys/stat.h>

#include <cstring>

#include "platform/Utf8.h"

namespace Platform {
namespace {

constexpr char kEndOfFileMark = 0x1A;

}  // namespace

// A file name here is bytes, which a wide path holds as BytePathOf reads it;
// a wide path that stands for no bytes opens nothing. A folder opens for
// reading here, but not on Windows; it must not count as an (empty) file.
TextFileReader::TextFileReader(const std::wstring& path) {
    if (const std::optional<std::string> bytes = BytePathOf(path))
        file_.Reset(std::fopen(bytes->c_str(), "rb"));
    struct stat status {};
    if (file_ && (fstat(fileno(file_.Get()), &status) != 0 || S_ISDIR(status.st_mode)))
        file_.Reset();
    opened_ = static_cast<bool>(file_);
    ended_ = !opened_;
}

TextFileReader::~TextFileReader() = default;

// The file's bytes up to its first 0x1A, raw; ReadLine drops the CR of a
// CR LF, as the Windows C runtime's text mode would.
std::size_t TextFileReader::ReadText(char* into, std::size_t size) {
    if (textEnded_) return 0;
    std::size_t count = std::fread(into, 1, size, file_.Get());
    if (const void* mark = std::memchr(into, kEndOfFileMark, count)) {
        count = static_cast<std::size_t>(static_cast<const char*>(mark) - into);
        textEnded_ = true;
    }
    if (count == 0) textEnded_ = true;
    return count;
}

}  // namespace Platform
