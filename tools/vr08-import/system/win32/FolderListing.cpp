#include "tools/vr08-import/system/FolderListing.h"

#include <set>

#include <windows.h>

#include "platform/Utf8.h"
#include "platform/win32/SystemMessage.h"
#include "tools/vr08-import/system/win32/FileHandle.h"
#include "tools/vr08-import/system/win32/FindHandle.h"
#include "tools/vr08-import/system/win32/LongPath.h"

namespace ReferenceHost {
namespace {

std::string SystemReason(DWORD code) {
    std::wstring message = Platform::SystemMessage(code);
    // A reason inside a sentence of ours: without its full stop.
    while (!message.empty() && (message.back() == L'.' || message.back() == L' '))
        message.pop_back();
    return message.empty() ? "error " + std::to_string(code) : Platform::ToUtf8(message);
}

// Why an entry that is not a folder is no file to import, or null. Windows
// keeps no FIFO or device in a folder, but Wine shows Linux ones as plain
// files, and opening a FIFO with no writer would wait for one: the
// attributes of such an entry are refused (ERROR_INVALID_PARAMETER), which
// asks nothing of the entry itself.
const char* WhyNotAFile(const std::wstring& path, const WIN32_FIND_DATAW& found) {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) return kNotRegularFile;
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes))
        return GetLastError() == ERROR_INVALID_PARAMETER ? kNotRegularFile : nullptr;
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
        found.dwReserved0 != IO_REPARSE_TAG_SYMLINK)
        return nullptr;
    // A link: what it leads to, opened for no access, which does not wait.
    const HANDLE opened =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND
                   ? "a link that leads nowhere"
                   : nullptr;
    }
    const UniqueFile target(opened);
    return GetFileType(target.Get()) == FILE_TYPE_DISK ? nullptr : kNotRegularFile;
}

// Wine shows every byte of a Linux name that is not UTF-8 as U+FFFD, so that
// two such names can read the same, and the name then opens only one of the
// files: the others are named, never imported in its place.
bool IsClear(std::wstring_view name) { return name.find(L'\uFFFD') == std::wstring_view::npos; }

constexpr const char* kReadsAsAnother =
    "its name is not UTF-8 and reads here as another file's, which it would open instead; "
    "give it a UTF-8 name";

}  // namespace

FolderListing ListFolder(const std::string& folder) {
    FolderListing listing;
    std::wstring pattern = LongPath(folder);
    if (pattern.back() != L'\\') pattern += L'\\';
    const std::wstring prefix = pattern;
    pattern += L'*';
    WIN32_FIND_DATAW found{};
    const HANDLE first =
        FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                         FIND_FIRST_EX_LARGE_FETCH);
    if (first == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // A folder with no entry at all, as a drive's root can be.
        if (code != ERROR_FILE_NOT_FOUND) listing.error = SystemReason(code);
        return listing;
    }
    const UniqueFind find(first);
    std::set<std::wstring> unclear;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::string name = Platform::ToUtf8(found.cFileName);
        if (!IsClear(found.cFileName) && !unclear.insert(found.cFileName).second)
            listing.skipped.push_back({std::move(name), kReadsAsAnother});
        else if (const char* why = WhyNotAFile(prefix + found.cFileName, found))
            listing.skipped.push_back({std::move(name), why});
        else
            listing.files.push_back(std::move(name));
    } while (FindNextFileW(find.Get(), &found));
    if (const DWORD code = GetLastError(); code != ERROR_NO_MORE_FILES)
        listing.error = SystemReason(code);
    return listing;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace ReferenceHost
