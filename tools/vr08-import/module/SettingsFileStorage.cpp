#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include "tools/vr08-import/module/LoadedModule.h"
#include "tools/vr08-import/module/SettingsFile.h"

// Reading and writing the settings file, apart from its text so that the
// text alone can be fuzzed.
namespace ReferenceHost {
namespace {

std::string SystemReason() { return std::generic_category().message(errno); }

// The file `path` names: a symbolic link is followed to the file it leads to
// (which need not exist yet), so that writing keeps the link.
std::filesystem::path LinkTarget(std::filesystem::path path) {
    constexpr int kMostLinks = 40;  // as the system gives up on a loop
    std::error_code error;
    for (int links = 0; links < kMostLinks && std::filesystem::is_symlink(path, error); ++links) {
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

}  // namespace

SettingsFile SettingsFile::Read(const std::filesystem::path& path) {
    const std::string where = "settings file " + PathText(path) + ": ";
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return {};
    if (error) throw SettingsError(where + "cannot be read: " + error.message());
    if (std::filesystem::is_directory(status)) throw SettingsError(where + "is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SettingsError(where + "cannot be read: " + SystemReason());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) throw SettingsError(where + "cannot be read: " + SystemReason());
    return Parse(bytes.str());
}

void SettingsFile::Write(const std::filesystem::path& path) const {
    const std::string where = "settings file " + PathText(path) + ": ";
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) throw SettingsError(where + "is a folder");
    const std::filesystem::path file = LinkTarget(path);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    // Written beside and renamed, so a failed write leaves the old file whole;
    // the partial file goes whatever happens.
    std::filesystem::path partial = file;
    partial += ".new";
    std::string reason;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (out) {
            out << Text();
            out.flush();
        }
        if (!out) reason = SystemReason();
    }
    // The file keeps the mode its owner gave it (0600 for a private one).
    const std::filesystem::file_status old = std::filesystem::status(file, error);
    if (reason.empty() && std::filesystem::is_regular_file(old)) {
        std::filesystem::permissions(partial, old.permissions(), error);
        if (error) reason = error.message();
    }
    if (reason.empty()) {
        std::filesystem::rename(partial, file, error);
        if (error) reason = error.message();
    }
    if (!reason.empty()) {
        std::filesystem::remove(partial, error);
        throw SettingsError(where + "cannot be written: " + reason);
    }
}

}  // namespace ReferenceHost
