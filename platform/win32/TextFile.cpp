#include "platform/TextFile.h"

#include <filesystem>

namespace Platform {

// The C runtime opens the file by its wide path in text mode, which does the
// CR LF and 0x1A handling, also for blocks read whole; the stream's default
// protection shares the file.
TextFileReader::TextFileReader(const std::wstring& path)
    : stream_(std::filesystem::path(path), std::ios::in) {
    opened_ = stream_.is_open() && !stream_.fail();
    ended_ = !opened_;
}

TextFileReader::~TextFileReader() = default;

std::size_t TextFileReader::ReadText(char* into, std::size_t size) {
    stream_.read(into, static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(stream_.gcount());
}

}  // namespace Platform
