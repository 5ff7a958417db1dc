/*
 * Makes throwaway files for tests in the system's temporary folder and removes them again. Real
 * files and missing paths draw their names from one maker, so the two kinds do not clash. The path
 * stays in its native form and becomes wide text only on request.
 */
#include "testsupport/TempFile.h"

#include <atomic>
#include <fstream>
#include <stdexcept>

#include "platform/Config.h"
#include "platform/Utf8.h"

namespace Testing {
namespace {

// `suffix` is UTF-8; a narrow path would be read in the ANSI code page on Windows.
std::filesystem::path UniquePath(std::string_view suffix) {
    // Keeps names apart when two calls read the same clock value, also across threads.
    static std::atomic<int> counter{0};
    const auto stamp = std::filesystem::file_time_type::clock::now().time_since_epoch().count();
    const std::string name = "vr08-test-" + std::to_string(stamp) + "-" +
                             std::to_string(counter++) + std::string(suffix);
#if VR08_WINDOWS
    return std::filesystem::temp_directory_path() / Platform::FromUtf8(name);
#else
    return std::filesystem::temp_directory_path() / name;
#endif
}

std::wstring Wide(const std::filesystem::path& path) {
#if VR08_WINDOWS
    return path.wstring();
#else
    return Platform::FromUtf8(path.string());
#endif
}

}  // namespace

TempFile::TempFile(std::string_view bytes, std::string_view suffix) : path_(UniquePath(suffix)) {
    std::ofstream out(path_, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path_.string());
}

TempFile::~TempFile() {
    // A destructor must not throw, so a failed removal is dropped.
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

std::wstring TempFile::WidePath() const { return Wide(path_); }

// Only a name is made; nothing is created on disk.
std::wstring MissingPath() { return Wide(UniquePath(".missing")); }

}  // namespace Testing
