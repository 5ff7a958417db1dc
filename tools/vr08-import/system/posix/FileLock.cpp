/*
 * Lets one run at a time hold a named lock file, through flock on a descriptor that the returned
 * object keeps open until it is destroyed. Since a holder removes the name as it lets go, Take
 * compares the locked file with the one the name leads to, and starts over when they differ.
 */
#include "tools/vr08-import/system/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace ReferenceHost {
namespace {

class FlockedFile final : public FileLock {
public:
    FlockedFile(std::filesystem::path path, int descriptor)
        : path_(std::move(path)), descriptor_(descriptor) {}
    // Removed while still held: a run that waits on it then finds, once it
    // holds it, that the name leads elsewhere, and takes the lock anew.
    ~FlockedFile() override {
        (void)::unlink(path_.c_str());
        (void)::close(descriptor_);
    }
    FlockedFile(const FlockedFile&) = delete;
    FlockedFile& operator=(const FlockedFile&) = delete;

private:
    std::filesystem::path path_;
    int descriptor_;
};

}  // namespace

std::unique_ptr<FileLock> FileLock::Take(const std::filesystem::path& path, std::string& error) {
    for (;;) {
        const int descriptor =
            ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
        if (descriptor < 0) {
            error = std::generic_category().message(errno);
            return nullptr;
        }
        int locked = 0;
        do {
            locked = ::flock(descriptor, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        struct stat held {};
        struct stat named {};
        if (locked != 0 || ::fstat(descriptor, &held) != 0) {
            // The reason is taken before close, which may overwrite errno.
            error = std::generic_category().message(errno);
            (void)::close(descriptor);
            return nullptr;
        }
        // Say a waiter gets the lock on inode 7 after its holder unlinked it: the name is gone or
        // leads to inode 8, which another run could lock at the same time.
        if (::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino)
            return std::make_unique<FlockedFile>(path, descriptor);
        (void)::close(descriptor);
    }
}

}  // namespace ReferenceHost
