#include "tools/vr08-import/system/StoredName.h"

#include <windows.h>

#include "tools/vr08-import/system/win32/LongPath.h"

namespace ReferenceHost {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Wine's own export, which Windows does not have: the Linux path of a file,
// in a buffer of the process heap.
using UnixFileName = char*(CDECL*)(const wchar_t*);

UnixFileName WineUnixFileName() {
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    if (!kernel) return nullptr;
    return reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "wine_get_unix_file_name")));
}

}  // namespace

std::optional<std::string> StoredName(const std::string& path) {
    const std::size_t cut = path.find_last_of("/\\");
    const std::size_t nameAt = cut == std::string::npos ? 0 : cut + 1;
    if (path.find(kReplacement, nameAt) == std::string::npos) return std::nullopt;
    static const UnixFileName unixFileName = WineUnixFileName();
    if (!unixFileName) return std::nullopt;
    const std::wstring longPath = LongPath(path);
    char* const unixPath = unixFileName(longPath.c_str());
    if (!unixPath) return std::nullopt;
    const std::string stored(unixPath);
    HeapFree(GetProcessHeap(), 0, unixPath);
    return stored.substr(stored.find_last_of('/') + 1);
}

}  // namespace ReferenceHost
