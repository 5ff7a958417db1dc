#include "tools/vr08-import/system/TemporaryFile.h"

#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "tools/vr08-import/system/Interruption.h"

namespace ReferenceHost {
namespace {

constexpr int kAttempts = 100;

}  // namespace

// The file sits in a folder made here, which no one else can have made or
// linked in the meantime: the system's temporary folder is shared, and the
// file is later opened by name (by the module, by the XLSX library).
TemporaryFile::TemporaryFile(std::string_view suffix) {
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    std::random_device random;
    std::error_code error;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::filesystem::path folder =
            temporary / ("vr08-import-" + std::to_string(random()));
        if (!std::filesystem::create_directory(folder, error)) {
            if (error) break;
            continue;  // someone else's
        }
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
        folder_ = folder;
        Interruption::RemoveOnInterruption(folder_);
        path_ = folder_ / ("file" + std::string(suffix));
        if (!error && std::ofstream(path_, std::ios::binary)) return;
        if (!error) error = std::make_error_code(std::errc::io_error);
        break;
    }
    if (!error) error = std::make_error_code(std::errc::file_exists);
    Remove();
    throw std::filesystem::filesystem_error("cannot make a temporary file", temporary, error);
}

TemporaryFile::~TemporaryFile() { Remove(); }

void TemporaryFile::Remove() noexcept {
    if (folder_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    Interruption::KeepOnInterruption(folder_);
    folder_.clear();
    path_.clear();
}

}  // namespace ReferenceHost
