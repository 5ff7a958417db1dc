#include "tools/vr08-import/system/FileIdentity.h"

#include <windows.h>

#include "tools/vr08-import/system/win32/FileHandle.h"
#include "tools/vr08-import/system/win32/LongPath.h"

namespace ReferenceHost {

// Opened for no access, which neither waits on a pipe nor locks anyone out;
// the \\?\ form reaches a file named like a device (aux.txt) and not the
// device.
std::optional<FileIdentity> IdentityOf(const std::string& path) {
    const HANDLE opened = CreateFileW(FilePath(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return std::nullopt;
    const UniqueFile file(opened);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file.Get(), &information)) return std::nullopt;
    return FileIdentity{
        information.dwVolumeSerialNumber,
        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

// Ordinal, ignoring case: how NTFS matches names, whatever the user's locale.
bool SameSpelling(const std::filesystem::path& first, const std::filesystem::path& second) {
    return CompareStringOrdinal(first.c_str(), -1, second.c_str(), -1, TRUE) == CSTR_EQUAL;
}

}  // namespace ReferenceHost
