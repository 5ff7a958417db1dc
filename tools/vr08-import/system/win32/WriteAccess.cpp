#include "tools/vr08-import/system/WriteAccess.h"

#include <windows.h>

#include "platform/Types.h"
#include "platform/win32/SystemMessage.h"

namespace ReferenceHost {

// The read-only attribute is what Windows' own commands refuse to write.
std::optional<std::string> WhyReadOnly(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        (attributes & FILE_ATTRIBUTE_READONLY) == 0)
        return std::nullopt;
    return Platform::DescribeSystemError(ERROR_ACCESS_DENIED);
}

}  // namespace ReferenceHost
