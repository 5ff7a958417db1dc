#include "tools/vr08-import/system/win32/LongPath.h"

#include <windows.h>

#include "platform/Utf8.h"

namespace ReferenceHost {
namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";

std::wstring FullPath(const std::wstring& path) {
    std::wstring full(path.size() + MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) return {};
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        // On a short buffer the length returned counts the closing null, so the next try fits
        // unless the current folder changed meanwhile.
        full.resize(length);
    }
}

bool StartsWith(std::wstring_view text, std::wstring_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// A device name in the last part (aux.txt) makes the full path the device's
// (\\.\aux); the folder's full path and the name as written make the file's.
std::wstring FullFilePath(const std::wstring& wide) {
    const std::wstring full = FullPath(wide);
    if (!StartsWith(full, kDevicePrefix) || StartsWith(wide, kDevicePrefix)) return full;
    const std::size_t cut = wide.find_last_of(L"\\/");
    const std::wstring folder = cut == std::wstring::npos ? L"." : wide.substr(0, cut + 1);
    std::wstring path = FullPath(folder);
    if (path.empty()) return full;
    if (path.back() != L'\\') path += L'\\';
    return path + wide.substr(cut == std::wstring::npos ? 0 : cut + 1);
}

}  // namespace

std::wstring LongPath(const std::string& path) {
    const std::wstring wide = Platform::FromUtf8(path.empty() ? "." : path);
    if (StartsWith(wide, kLongPrefix)) return wide;
    const std::wstring full = FullFilePath(wide);
    if (full.empty()) return wide;
    // \\server\share\a becomes \\?\UNC\server\share\a.
    if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return std::wstring(kLongPrefix) + full;
}

std::wstring FilePath(const std::string& path) {
    const std::wstring wide = Platform::FromUtf8(path);
    // Must come before LongPath, which gives the UNC form to whatever starts with two backslashes.
    if (StartsWith(wide, kDevicePrefix) || StartsWith(wide, kLongPrefix)) return wide;
    const std::wstring full = LongPath(path);
    // `full` carries the 4-character prefix, so a drive path of 260 characters is compared as 264.
    if (full.size() >= kLongPrefix.size() + MAX_PATH || NamesDevice(path)) return full;
    return wide;
}

bool NamesDevice(const std::string& path) {
    const std::wstring wide = Platform::FromUtf8(path);
    return !StartsWith(wide, kLongPrefix) && !wide.empty() &&
           StartsWith(FullPath(wide), kDevicePrefix);
}

}  // namespace ReferenceHost
