#include "platform/DynamicLibrary.h"

#include "platform/win32/SystemMessage.h"
#include "platform/win32/WindowsHeaders.h"

namespace Platform {

void UnloadLibrary(LibraryHandle library) noexcept { FreeLibrary(static_cast<HMODULE>(library)); }

UniqueLibrary LoadLibraryAt(const std::filesystem::path& path, std::string& error) {
    // A module's own dependencies are looked for beside it, not beside us.
    const std::filesystem::path absolute = std::filesystem::absolute(path);
    // The altered search order is defined only for an absolute path.
    UniqueLibrary library(LoadLibraryExW(absolute.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!library) error = DescribeSystemError(GetLastError(), absolute.native());
    return library;
}

void* FindExport(const UniqueLibrary& library, const char* name, std::string& error) {
    FARPROC address = GetProcAddress(static_cast<HMODULE>(library.Get()), name);
    if (!address) error = DescribeSystemError(GetLastError());
    return reinterpret_cast<void*>(address);
}

std::filesystem::path ExecutablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        // A path that does not fit is cut off and returns the full buffer size, so 260 units grow
        // to 520, then 1040. A failure returns 0 and so ends as an empty path.
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace Platform
