#pragma once
// A file read line by line in the C runtime's text mode: CR LF reads as LF, a
// CR on its own stays, and byte 0x1A ends the file. Others may read and write
// the file while it is open.

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "platform/Config.h"

namespace Platform {

class TextFileReader {
public:
    // Opens `path` for reading; IsOpen() tells whether that worked.
    explicit TextFileReader(const std::wstring& path);
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    bool IsOpen() const noexcept;

    // The next line, without its LF. False once nothing is left to read or
    // reading failed; a last line without an LF is still returned, while an LF
    // that ends the file adds no empty line.
    bool ReadLine(std::string& line);

private:
#if VR08_WINDOWS
    std::ifstream stream_;
#else
    bool ReadUntilLineEnd(std::string& line);

    std::FILE* file_ = nullptr;
    bool ended_ = false;
#endif
};

}  // namespace Platform
