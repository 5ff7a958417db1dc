#include "tools/vr08-import/system/FileLock.h"

#include <windows.h>

#include "platform/Types.h"
#include "platform/win32/SystemMessage.h"
#include "tools/vr08-import/system/win32/FileHandle.h"

namespace ReferenceHost {
namespace {

class LockedFile final : public FileLock {
public:
    LockedFile(std::filesystem::path path, UniqueFile file)
        : path_(std::move(path)), file_(std::move(file)) {}
    // Closing lets go of the lock. The file is opened without leave to
    // delete it, so the removal fails, harmlessly, while another run holds
    // it open to wait: the last one removes it.
    ~LockedFile() override {
        file_.Reset();
        DeleteFileW(path_.c_str());
    }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

private:
    std::filesystem::path path_;
    UniqueFile file_;
};

// The run that held the lock last removes the file as it lets go: while its
// removal is pending, Windows refuses to open the name (access denied), so
// another run tries again for a while, as a rename over a file in use does.
HANDLE OpenLockFile(const std::filesystem::path& path, DWORD& code) {
    constexpr int kTries = 200;
    constexpr DWORD kPauseMilliseconds = 10;
    for (int attempt = 1;; ++attempt) {
        const HANDLE opened = CreateFileW(
            path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (opened != INVALID_HANDLE_VALUE) return opened;
        code = GetLastError();
        if ((code != ERROR_ACCESS_DENIED && code != ERROR_SHARING_VIOLATION) || attempt == kTries)
            return INVALID_HANDLE_VALUE;
        Sleep(kPauseMilliseconds);
    }
}

}  // namespace

std::unique_ptr<FileLock> FileLock::Take(const std::filesystem::path& path, std::string& error) {
    DWORD code = 0;
    const HANDLE opened = OpenLockFile(path, code);
    if (opened == INVALID_HANDLE_VALUE) {
        error = Platform::DescribeSystemError(code);
        return nullptr;
    }
    UniqueFile file(opened);
    OVERLAPPED whole{};
    if (!LockFileEx(file.Get(), LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
        error = Platform::DescribeSystemError(GetLastError());
        return nullptr;
    }
    return std::make_unique<LockedFile>(path, std::move(file));
}

}  // namespace ReferenceHost
