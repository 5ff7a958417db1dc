#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Testing {

// A file with exactly the given bytes, removed when the object ends.
class TempFile {
public:
    explicit TempFile(std::string_view bytes, std::string_view suffix = ".txt");
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The path as the module takes it: UTF-16 units in wide text.
    std::wstring WidePath() const;

private:
    std::filesystem::path path_;
};

// A path that names no file.
std::wstring MissingPath();

}  // namespace Testing
