/*
 * Turns the paths of the command line into one list of files, in the order of the arguments.
 * ExpandPaths hands a folder to AppendFolder, which filters and sorts its entries and records what
 * it passed over in the other lists of ExpandedPaths. A wildcard is expanded where the program has
 * to do it, and other paths go through untouched. A file reached twice, by its own name and
 * through its folder, is listed twice.
 */
#include "tools/vr08-import/files/FileList.h"

#include <algorithm>

#include "tools/vr08-import/system/FolderListing.h"
#include "tools/vr08-import/system/System.h"
#include "tools/vr08-import/system/Wildcard.h"

namespace ReferenceHost {
namespace {

// Bytes of a multi-byte UTF-8 character are 0x80 or above and stay as they are, whatever the
// locale.
char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// One pattern over UTF-8 text; '?' takes one whole character.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
    // Counts the continuation bytes (10xxxxxx) after the first: C3 A9 gives 2. The result is at
    // least 1, so a malformed name still moves forward.
    auto characterLength = [](std::string_view text, std::size_t at) {
        std::size_t length = 1;
        while (at + length < text.size() &&
               (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
            ++length;
        return length;
    };
    std::size_t n = 0, p = 0;
    // The last '*' passed, and the place in the name from which the text after it was last tried.
    std::size_t starAt = std::string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            n += characterLength(name, n);
            ++p;
        } else if (p < pattern.size() && Folded(pattern[p]) == Folded(name[n])) {
            ++n;
            ++p;
        } else if (starAt != std::string_view::npos) {
            // On a mismatch the last '*' takes one character more and the rest is tried again.
            // With "*.csv" on "a.b.csv" the first '.' matches, 'b' against 'c' fails, and the star
            // grows until it holds "a.b".
            p = starAt + 1;
            resumeAt += characterLength(name, resumeAt);
            n = resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool HasWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

bool EndsWithSeparator(std::string_view path) {
    return !path.empty() && (path.back() == '/' || (VR08_WINDOWS && path.back() == '\\'));
}

// The files in `folder` that match `filter`, in name order; what is passed
// over is said, and a folder that cannot be listed is never taken for an
// empty one.
void AppendFolder(ExpandedPaths& expanded, const std::string& folder, std::string_view filter) {
    const std::string prefix = EndsWithSeparator(folder) ? folder : folder + '/';
    FolderListing listing = ListFolder(folder);
    std::vector<std::string> names;
    std::vector<std::string> others;
    for (std::string& name : listing.files) {
        if (MatchesFilter(name, filter))
            names.push_back(std::move(name));
        else
            others.push_back(std::move(name));
    }
    // std::string compares bytes as unsigned, which for UTF-8 is code point order.
    std::sort(names.begin(), names.end());
    std::sort(listing.skipped.begin(), listing.skipped.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const FolderListing::Skipped& skipped : listing.skipped)
        if (MatchesFilter(skipped.name, filter))
            expanded.skipped.push_back({prefix + skipped.name, skipped.reason});
    // After an error, finding no match does not prove the folder has none, so it is not put in
    // withoutFiles. Names listed before the error are still added below.
    if (!listing.error.empty())
        expanded.unlisted.push_back({folder, std::move(listing.error)});
    else if (names.empty())
        expanded.withoutFiles.push_back(folder);
    // A folder of no file to import is said as such, which covers these.
    if (!names.empty() && !others.empty()) {
        std::sort(others.begin(), others.end());
        expanded.unmatched.push_back({folder, std::move(others)});
    }
    for (const std::string& name : names) expanded.files.push_back(prefix + name);
}

}  // namespace

bool MatchesFilter(std::string_view name, std::string_view filter) {
    // The last pattern needs no ';' after it, since substr up to npos takes the rest. An empty
    // pattern matches no name but an empty one.
    while (true) {
        const std::size_t end = filter.find(';');
        if (MatchesPattern(name, filter.substr(0, end))) return true;
        if (end == std::string_view::npos) return false;
        filter.remove_prefix(end + 1);
    }
}

ExpandedPaths ExpandPaths(const std::vector<std::string>& arguments, std::string_view fileFilter) {
    ExpandedPaths expanded;
    std::vector<std::string>& files = expanded.files;
    for (const std::string& argument : arguments) {
        // Asked first, so a folder with a wildcard character in its name is listed and not
        // expanded.
        if (IsFolder(argument)) {
            AppendFolder(expanded, argument, fileFilter);
            continue;
        }
        const std::size_t cut = argument.find_last_of(VR08_WINDOWS ? "/\\" : "/");
        const std::string folder = cut == std::string::npos ? "" : argument.substr(0, cut + 1);
        const std::string pattern = argument.substr(folder.size());
        if (kProgramExpandsWildcards && HasWildcard(pattern)) {
            const std::vector<std::string> names = FilesMatchingWildcard(folder, pattern);
            for (const std::string& name : names) files.push_back(folder + name);
            // As a shell does, a pattern that matches nothing stands for itself.
            if (!names.empty()) continue;
        }
        files.push_back(argument);
    }
    return expanded;
}

}  // namespace ReferenceHost
