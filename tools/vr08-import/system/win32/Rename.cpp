/*
 * Moves a file over another, trying again for about two seconds while Windows denies access or
 * reports a sharing violation.
 */
#include "tools/vr08-import/system/Rename.h"

#include <windows.h>

#include "platform/Types.h"
#include "platform/win32/SystemMessage.h"

namespace ReferenceHost {

bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string& error) {
    constexpr int kTries = 200;
    constexpr DWORD kPauseMilliseconds = 10;
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
        const DWORD code = GetLastError();
        // Those two codes can pass once another program closes the file; others fail at once. The
        // 200th failure returns without a pause, so there are at most 199 pauses.
        if ((code != ERROR_ACCESS_DENIED && code != ERROR_SHARING_VIOLATION) || attempt == kTries) {
            error = Platform::DescribeSystemError(code);
            return false;
        }
        Sleep(kPauseMilliseconds);
    }
}

}  // namespace ReferenceHost
