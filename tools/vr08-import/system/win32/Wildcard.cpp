/*
 * Lists the files in a folder that match a wildcard by letting Windows do the matching, then sorts
 * the names.
 */
#include "tools/vr08-import/system/Wildcard.h"

#include <algorithm>

#include <windows.h>

#include "platform/Utf8.h"
#include "tools/vr08-import/system/win32/FindHandle.h"

namespace ReferenceHost {

std::vector<std::string> FilesMatchingWildcard(const std::string& folder,
                                               const std::string& pattern) {
    std::vector<std::string> names;
    // Joined as they are, so `folder` must bring its own closing separator.
    const std::wstring query = Platform::FromUtf8(folder + pattern);
    WIN32_FIND_DATAW found{};
    const HANDLE first =
        FindFirstFileExW(query.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    // No match and a failed search both give an empty list.
    if (first == INVALID_HANDLE_VALUE) return names;
    const UniqueFind search(first);
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(Platform::ToUtf8(found.cFileName));
    } while (FindNextFileW(search.Get(), &found));
    // Windows promises no order; this one goes by UTF-8 bytes, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace ReferenceHost
