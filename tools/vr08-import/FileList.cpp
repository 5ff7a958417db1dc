/*
 * Turns the paths on the command line into the list of files to import. A folder yields its files
 * that match the filter, a wildcard in the last part of a path is expanded where the program has
 * to do it, and anything else passes through without a check that it exists. Arguments keep their
 * order, and a file reached twice is listed twice.
 */
#include "tools/vr08-import/FileList.h"

#include <algorithm>
#include <filesystem>

#include "tools/vr08-import/LoadedModule.h"
#include "tools/vr08-import/System.h"
#include "tools/vr08-import/Wildcard.h"

namespace Import {
namespace {

// Folds ASCII letters only; the bytes of other UTF-8 characters must match exactly.
char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// One pattern over UTF-8 text; '?' takes one whole character.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
    // Counts the byte at `at` and the continuation bytes (10xxxxxx) after it, so a two-byte
    // character is stepped over whole.
    auto characterLength = [](std::string_view text, std::size_t at) {
        std::size_t length = 1;
        while (at + length < text.size() &&
               (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
            ++length;
        return length;
    };
    std::size_t n = 0, p = 0;
    // The last star seen, and the place in the name where the text after it is next tried. For
    // "a.b.txt" against "*.txt" the star first takes "a", the rest fails at "b", and the star
    // grows to "a.b", after which ".txt" fits.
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
            // Lets the last star take one more character and tries again. Earlier stars need no
            // retry, since the last one can take up whatever they would.
            p = starAt + 1;
            resumeAt += characterLength(name, resumeAt);
            n = resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Pattern left over after the stars means the name was too short, as with "ab" against "abc".
    return p == pattern.size();
}

bool HasWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

// The names of the files in `folder` that match `filter`, in name order.
std::vector<std::string> MatchingFiles(const std::string& folder, std::string_view filter) {
    std::vector<std::string> names;
    std::error_code error;
    // An empty folder means the current one. The error_code forms end the walk on an error where
    // the others would throw.
    for (std::filesystem::directory_iterator entry(PathOf(folder.empty() ? "." : folder), error),
         end;
         !error && entry != end; entry.increment(error)) {
        // Kept apart from `error`, so an entry whose type cannot be read is skipped without ending
        // the walk.
        std::error_code typeError;
        if (!entry->is_regular_file(typeError)) continue;
        std::string name = PathText(entry->path().filename());
        if (MatchesFilter(name, filter)) names.push_back(std::move(name));
    }
    // Directory order is unspecified. The sort compares bytes, so "B.txt" comes before "a.txt".
    std::sort(names.begin(), names.end());
    return names;
}

bool EndsWithSeparator(std::string_view path) {
    return !path.empty() && (path.back() == '/' || (VR08_WINDOWS && path.back() == '\\'));
}

void AppendFolder(std::vector<std::string>& files, const std::string& folder,
                  std::string_view filter) {
    const std::string prefix = EndsWithSeparator(folder) ? folder : folder + '/';
    for (const std::string& name : MatchingFiles(folder, filter)) files.push_back(prefix + name);
}

}  // namespace

bool MatchesFilter(std::string_view name, std::string_view filter) {
    while (true) {
        // Patterns are parted by ';' and one match is enough. Spaces count as part of a pattern,
        // and an empty pattern matches only an empty name.
        const std::size_t end = filter.find(';');
        if (MatchesPattern(name, filter.substr(0, end))) return true;
        if (end == std::string_view::npos) return false;
        filter.remove_prefix(end + 1);
    }
}

std::vector<std::string> ExpandPaths(const std::vector<std::string>& arguments,
                                     std::string_view fileFilter) {
    std::vector<std::string> files;
    for (const std::string& argument : arguments) {
        std::error_code error;
        // Tested before the wildcards, so a folder whose own name holds one is still taken as a
        // folder.
        if (std::filesystem::is_directory(PathOf(argument), error)) {
            AppendFolder(files, argument, fileFilter);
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
    return files;
}

}  // namespace Import
