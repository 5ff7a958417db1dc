#include "platform/TextFile.h"

#include <filesystem>

namespace Platform {

// The C runtime opens the file by its wide path in text mode, which does the
// CR LF and 0x1A handling; the stream's default protection shares the file.
TextFileReader::TextFileReader(const std::wstring& path)
    : stream_(std::filesystem::path(path), std::ios::in) {}

TextFileReader::~TextFileReader() = default;

bool TextFileReader::IsOpen() const noexcept { return stream_.is_open() && !stream_.fail(); }

bool TextFileReader::ReadLine(std::string& line) {
    return static_cast<bool>(std::getline(stream_, line));
}

}  // namespace Platform
