/*
 * Lists the files directly inside a folder and tells whether a path is a folder. Both functions
 * pass the path through LongPath first, so long paths work. ListFolder reports a failure as text
 * in the listing's error, worded by SystemReason, rather than by throwing it.
 */
#include "tools/vr08-import/FolderListing.h"

#include "platform/Types.h"
#include "platform/Utf8.h"
#include "platform/win32/SystemMessage.h"
#include "tools/vr08-import/win32/FindHandle.h"
#include "tools/vr08-import/win32/LongPath.h"

namespace Import {
namespace {

std::string SystemReason(DWORD code) {
    std::wstring message = Platform::SystemMessage(code);
    // A reason inside a sentence of ours: without its full stop.
    while (!message.empty() && (message.back() == L'.' || message.back() == L' '))
        message.pop_back();
    return message.empty() ? "error " + std::to_string(code) : Platform::ToUtf8(message);
}

}  // namespace

FolderListing ListFolder(const std::string& folder) {
    FolderListing listing;
    std::wstring pattern = LongPath(folder);
    if (pattern.back() != L'\\') pattern += L'\\';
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
    do {
        // This also drops the "." and ".." entries, which are folders.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            listing.files.push_back(Platform::ToUtf8(found.cFileName));
    } while (FindNextFileW(find.Get(), &found));
    // FindNextFileW returns false at the end and on failure alike, and only the error code tells
    // them apart. After a failure, the files found so far stay in the listing beside the error.
    if (const DWORD code = GetLastError(); code != ERROR_NO_MORE_FILES)
        listing.error = SystemReason(code);
    return listing;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
    // The invalid value has every bit set, the folder bit too, so it must be ruled out first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace Import
