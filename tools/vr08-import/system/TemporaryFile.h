#pragma once
// A file of the program's own in the system's temporary folder, removed when
// the object goes or the program is interrupted. Made empty, in a folder of
// its own that only this user may enter.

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
    void Remove() noexcept;

    std::filesystem::path folder_;
    std::filesystem::path path_;
};

}  // namespace ReferenceHost
