#include "tools/vr08-import/files/FileProblem.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace ReferenceHost {
namespace {

bool HasWildcard(const std::filesystem::path& path) {
    const auto name = path.filename().native();
    return std::any_of(name.begin(), name.end(), [](auto c) { return c == '*' || c == '?'; });
}

}  // namespace

std::optional<std::string> WhyFileDoesNotOpen(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    const bool missing = status.type() == std::filesystem::file_type::not_found ||
                         error == std::errc::no_such_file_or_directory;
    // A pattern that matched nothing is handed on as typed, by a shell and
    // by the program on Windows alike; Windows takes it for no name at all.
    if ((missing || error) && HasWildcard(path)) return "no file matches the wildcard";
    if (missing) return "no such file";
    if (error) return error.message();
    if (std::filesystem::is_directory(status)) return "a folder, not a file";
    errno = 0;
    if (std::ifstream(path, std::ios::binary)) return std::nullopt;
    // In the system's words, as every other reason of the program is said.
    if (errno == EPERM) return std::generic_category().message(EACCES);
    if (errno == 0) return "cannot be opened";
    return std::generic_category().message(errno);
}

}  // namespace ReferenceHost
