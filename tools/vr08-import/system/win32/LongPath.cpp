#include "tools/vr08-import/system/win32/LongPath.h"

#include "platform/Types.h"
#include "platform/Utf8.h"

namespace ReferenceHost {
namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";

}  // namespace

std::wstring LongPath(const std::string& path) {
    const std::wstring wide = Platform::FromUtf8(path.empty() ? "." : path);
    if (wide.rfind(kLongPrefix, 0) == 0) return wide;
    std::wstring full(wide.size() + MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) return wide;
        if (length < full.size()) {
            full.resize(length);
            break;
        }
        full.resize(length);
    }
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return std::wstring(kLongPrefix) + full;
}

std::wstring FilePath(const std::string& path) {
    const std::wstring full = LongPath(path);
    if (full.size() >= kLongPrefix.size() + MAX_PATH) return full;
    return Platform::FromUtf8(path);
}

}  // namespace ReferenceHost
