#include "tools/vr08-import/system/FileIdentity.h"

#include <windows.h>

#include "tools/vr08-import/system/win32/FileHandle.h"
#include "tools/vr08-import/system/win32/LongPath.h"

namespace ReferenceHost {

// Opened for no access, which neither waits on a pipe nor locks anyone out;
// the \\?\ form reaches a file named like a device (aux.txt) and not the
// device.
namespace {

UniqueFile LookAt(const std::string& path) {
    const HANDLE opened = CreateFileW(FilePath(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    return UniqueFile(opened == INVALID_HANDLE_VALUE ? nullptr : opened);
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    const UniqueFile file = LookAt(path);
    if (!file.Get()) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file.Get(), &information)) return std::nullopt;
    return FileIdentity{
        information.dwVolumeSerialNumber,
        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

std::optional<std::int64_t> ChangeTimeOf(const std::string& path) {
    const UniqueFile file = LookAt(path);
    if (!file.Get()) return std::nullopt;
    FILE_BASIC_INFO information{};
    if (!GetFileInformationByHandleEx(file.Get(), FileBasicInfo, &information, sizeof information))
        return std::nullopt;
    return information.ChangeTime.QuadPart;
}

// Ordinal, ignoring case: how NTFS matches names, whatever the user's locale.
bool SameSpelling(const std::filesystem::path& first, const std::filesystem::path& second) {
    return CompareStringOrdinal(first.c_str(), -1, second.c_str(), -1, TRUE) == CSTR_EQUAL;
}

}  // namespace ReferenceHost
