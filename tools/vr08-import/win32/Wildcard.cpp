/*
 * Finds the files, not folders, that match a wildcard pattern and returns their names in UTF-8,
 * sorted by byte.
 */
#include "tools/vr08-import/Wildcard.h"

#include <algorithm>

#include "platform/Types.h"
#include "platform/Utf8.h"

namespace Import {

std::vector<std::string> FilesMatchingWildcard(const std::string& folder,
                                               const std::string& pattern) {
    std::vector<std::string> names;
    const std::wstring query = Platform::FromUtf8(folder + pattern);
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        FindFirstFileExW(query.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    // A search that finds nothing gives an empty list, and there is no handle to close.
    if (search == INVALID_HANDLE_VALUE) return names;
    // The first match is already in found, so it is handled before the next is asked for.
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(Platform::ToUtf8(found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Import
