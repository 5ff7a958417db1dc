#include "platform/DynamicLibrary.h"

#include "platform/Types.h"
#include "platform/Utf8.h"

namespace Platform {
namespace {

// The system's words for the last error. Some messages hold an insert, "%1",
// for the file concerned: it is filled with `insert` rather than shown as is.
std::string LastErrorText(std::wstring_view insert = L"") {
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    while (!message.empty() &&
           (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    for (std::size_t at = message.find(L"%1"); at != std::wstring::npos;
         at = message.find(L"%1", at + insert.size()))
        message.replace(at, 2, insert);
    return "error " + std::to_string(code) + (message.empty() ? "" : ": " + ToUtf8(message));
}

}  // namespace

void UnloadLibrary(LibraryHandle library) noexcept { FreeLibrary(static_cast<HMODULE>(library)); }

UniqueLibrary LoadLibraryAt(const std::filesystem::path& path, std::string& error) {
    // A module's own dependencies are looked for beside it, not beside us.
    const std::filesystem::path absolute = std::filesystem::absolute(path);
    UniqueLibrary library(LoadLibraryExW(absolute.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!library) error = LastErrorText(absolute.native());
    return library;
}

void* FindExport(const UniqueLibrary& library, const char* name, std::string& error) {
    FARPROC address = GetProcAddress(static_cast<HMODULE>(library.Get()), name);
    if (!address) error = LastErrorText();
    return reinterpret_cast<void*>(address);
}

std::filesystem::path ExecutablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace Platform
