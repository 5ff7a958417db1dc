/*
 * Reads a file to its end in blocks, telling a file that is not there apart from one that cannot
 * be read.
 */
#include "tools/vr08-import/system/WholeFile.h"

#include <windows.h>

#include "platform/Types.h"
#include "platform/win32/SystemMessage.h"
#include "tools/vr08-import/system/win32/FileHandle.h"

namespace ReferenceHost {

// Bytes are appended, so the caller's earlier content stays, and a failure midway leaves the part
// already read. `error` is set only for Failed.
WholeFile ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string& error) {
    const HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // A missing folder counts as a missing file too.
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return WholeFile::Missing;
        error = Platform::DescribeSystemError(code);
        return WholeFile::Failed;
    }
    const UniqueFile file(opened);
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) {
            error = Platform::DescribeSystemError(GetLastError());
            return WholeFile::Failed;
        }
        // A successful read of zero bytes marks the end of the file, so an empty file gives Read
        // with nothing added.
        if (got == 0) return WholeFile::Read;
        bytes.append(buffer, got);
    }
}

}  // namespace ReferenceHost
