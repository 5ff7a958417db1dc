#pragma once
// One process at a time over a file that several runs may save at once: a
// lock taken on a file of its own beside it (the platform's file lock, which
// the system lets go of however the holder ends, so none is ever left
// stale), and removed by the last holder.

#include <filesystem>
#include <memory>
#include <string>

namespace ReferenceHost {

class FileLock {
public:
    virtual ~FileLock() = default;

    // Waits until the lock file at `path` (made if need be, never through a
    // link) is this process's alone; none, with the system's reason in
    // `error`, when it cannot be made or locked.
    static std::unique_ptr<FileLock> Take(const std::filesystem::path& path, std::string& error);
};

}  // namespace ReferenceHost
