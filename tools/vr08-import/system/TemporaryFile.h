#pragma once
// A file of the program's own in the system's temporary folder, removed when
// the object goes. Made empty, under a name no other file has.

#include <filesystem>
#include <string_view>

namespace ReferenceHost {

class TemporaryFile {
public:
    // `suffix` ends the name (".xlsx"). Throws std::filesystem::filesystem_error
    // when no file can be made there.
    explicit TemporaryFile(std::string_view suffix);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& Path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace ReferenceHost
