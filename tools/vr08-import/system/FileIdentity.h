#pragma once
// Which file a path leads to, however it is spelled: another spelling of the
// same path, a symbolic link, a hard link all lead to one identity.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace ReferenceHost {

// The device and inode on Linux; the volume serial number and file ID on
// Windows.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The file `path` (as the program holds paths) leads to, following links;
// none where it leads to nothing. Neither reads nor waits: a FIFO or a device
// is looked at, never opened for reading or writing.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// When the file `path` leads to last changed, in its bytes or its entry: the
// inode's change time on Linux, the change time on Windows. Unlike the time
// of last writing, no program can set it back, so a file rewritten in place
// to the same size and given its old time of writing again still shows. In
// the system's own units; none where the path leads to nothing.
std::optional<std::int64_t> ChangeTimeOf(const std::string& path);

// Whether two absolute, normal paths are one spelling of the same place, for
// a path that leads to no file yet: letter for letter on Linux, in any case
// on Windows, as its file systems match names.
bool SameSpelling(const std::filesystem::path& first, const std::filesystem::path& second);

}  // namespace ReferenceHost
