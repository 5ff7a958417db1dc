#include "tools/vr08-import/system/TemporaryFile.h"

#include <cerrno>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace ReferenceHost {
namespace {

constexpr int kAttempts = 100;

}  // namespace

TemporaryFile::TemporaryFile(std::string_view suffix) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    std::random_device random;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        path_ = folder / ("vr08-import-" + std::to_string(random()) + std::string(suffix));
        std::error_code error;
        if (std::filesystem::exists(path_, error) || error) continue;
        if (std::ofstream(path_, std::ios::binary)) return;
    }
    const std::error_code error(errno, std::generic_category());
    path_.clear();
    throw std::filesystem::filesystem_error("cannot make a temporary file", folder, error);
}

TemporaryFile::~TemporaryFile() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

}  // namespace ReferenceHost
