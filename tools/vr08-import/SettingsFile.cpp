/*
 * Holds settings as text in a map sorted by key, filled from the file by Read or by the module
 * through WriteInt. A value becomes a number only when ReadInt asks, so entries nobody asks for
 * reach Write unchanged. Comment and blank lines never enter the map, so a rewritten file lacks
 * them and has its keys in sorted order.
 */
#include "tools/vr08-import/SettingsFile.h"

#include <cerrno>
#include <charconv>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/Utf8.h"
#include "tools/vr08-import/FileProblem.h"
#include "tools/vr08-import/LoadedModule.h"

namespace Import {
namespace {

std::string Trimmed(const std::string& text) {
    // '\r' is trimmed too, because the file is read in binary mode and CRLF line ends would
    // otherwise stay on the values.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

SettingsFile SettingsFile::Read(const std::filesystem::path& path) {
    SettingsFile settings;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return settings;
    const std::string unreadable = "cannot read the settings file " + PathText(path) + ": ";
    // Asked first because a stream that fails to open does not say why.
    if (const auto reason = WhyFileDoesNotOpen(path))
        throw std::runtime_error(unreadable + *reason);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(unreadable + "cannot be opened");
    std::string line;
    while (std::getline(in, line)) {
        line = Trimmed(line);
        if (line.empty() || line.front() == '#') continue;
        // The first '=' splits the line, so "a = b=c" gives key "a" and value "b=c". A line
        // without one is skipped, and a repeated key keeps its last value.
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        settings.values_[Trimmed(line.substr(0, equals))] = Trimmed(line.substr(equals + 1));
    }
    return settings;
}

void SettingsFile::Write(const std::filesystem::path& path) const {
    // A failure here need not be reported, since opening the file below then fails and gives a
    // reason.
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    // Written beside and renamed, so a failed write leaves the old file whole.
    std::filesystem::path partial = path;
    partial += ".new";
    {
        // The inner block closes the stream before the rename, as Windows does not rename a file
        // this stream still holds open.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << "# vr08-import settings, kept through the module's SaveSettings\n";
        for (const auto& [key, value] : values_) out << key << '=' << value << '\n';
        // Brings out a write error while the old file is still in place.
        out.flush();
        if (!out) {
            // The file beside is ours; the user knows the settings file.
            const int reason = errno;
            throw std::runtime_error("cannot write the settings file " + PathText(path) + ": " +
                                     std::generic_category().message(reason));
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error)
        throw std::runtime_error("cannot write the settings file " + PathText(path) + ": " +
                                 error.message());
}

std::int32_t SettingsFile::ReadInt(const wchar_t* key, std::int32_t defaultValue) {
    const auto found = values_.find(Platform::ToUtf8(key));
    if (found == values_.end()) return defaultValue;
    const std::string& text = found->second;
    std::int32_t value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits: "12abc" stops early, "99999999999" is out of
    // range, and "+5" fails because from_chars takes no plus sign. Each is noted and answered with
    // the default.
    if (status != std::errc() || end != text.data() + text.size()) {
        unreadable_.push_back(found->first + '=' + text);
        return defaultValue;
    }
    return value;
}

bool SettingsFile::WriteInt(const wchar_t* key, std::int32_t value) {
    // Changes only the map; nothing reaches the disk until Write is called.
    values_[Platform::ToUtf8(key)] = std::to_string(value);
    return true;
}

}  // namespace Import
