#pragma once
// The settings file: lines of `key=value`, blank lines and lines that begin
// with '#' ignored. It serves the module both as the reader that LoadSettings
// asks and as the writer that SaveSettings fills. It is read as UTF-8, with or
// without a byte-order mark, or as UTF-16 with one (what Windows editors
// write), and written back in the encoding it was read in, every line the
// module did not set kept byte for byte (its blanks, its CR, the mark).

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/Settings.h"

namespace ReferenceHost {

// A settings file that cannot be used; the message names the file and why.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The program's own key: the column map used when --columns names none, a
// path relative to the settings file's folder.
inline constexpr std::string_view kColumnsSetting = "columns";

class SettingsFile final : public Plugin::ISettingsReader, public Plugin::ISettingsWriter {
public:
    // Empty: every key answers with its default.
    SettingsFile() = default;

    // The settings in `bytes`, the whole content of a file.
    static SettingsFile Parse(std::string_view bytes);
    // A missing file reads as empty. Throws SettingsError when the path is a
    // folder or the file cannot be read.
    static SettingsFile Read(const std::filesystem::path& path);
    // Saves what WriteInt set into the file at `path` as it is now: under a
    // lock that other saves take too, the file is read again, the keys set
    // are put in, and a new file made beside it is renamed over it, so that
    // saves at once lose no line and a failed one leaves the file whole with
    // nothing beside it. A symbolic link is written through, and the file
    // keeps its mode. Throws SettingsError when the file cannot be written:
    // read-only, a folder, a FIFO or device, a link that cannot be followed.
    void Write(const std::filesystem::path& path) const;
    // Throws SettingsError, as Write would, when the file at `path` cannot be
    // replaced; asked before the user is, so that no answer goes to waste.
    static void CheckWritable(const std::filesystem::path& path);
    // The text Write puts in the file.
    std::string Text() const;

    void ReservedSlot0() override {}
    std::int32_t ReadInt(const wchar_t* key, std::int32_t defaultValue) override;
    bool WriteInt(const wchar_t* key, std::int32_t value) override;

    // ReadInt answers `value` for `key` from now on, whatever the file holds,
    // whose line is then neither taken nor written.
    void Answer(std::string key, std::int32_t value) { answers_[std::move(key)] = value; }

    // The value of one of the program's own keys (`columns`), which the
    // module does not read: the key counts as used.
    std::optional<std::string> ProgramSetting(std::string_view name);

    // A line that gave the module nothing, once it has read its settings: its
    // number (1-based) and why.
    struct UnusedLine {
        int line;
        std::string reason;
    };
    std::vector<UnusedLine> UnusedLines() const;
    // What the module took from the file, once it has read its settings:
    // `key=value` for each key, in the order of the file.
    std::vector<std::string> TakenSettings() const;

private:
    enum class Encoding { Utf8, Utf8Marked, Utf16LittleEndian, Utf16BigEndian };

    struct Line {
        std::string raw;    // UTF-8, as the file holds it, without its LF
        bool ended = true;  // an LF followed it
        std::string text;   // UTF-8, trimmed
        bool isSetting = false;
        std::string key;
        std::string value;
        std::string problem;  // why the module could not take the value
        bool taken = false;   // the module was given the value
    };
    // The line that sets `key`: the last one, as later lines win.
    Line* Find(const std::string& key);
    void Set(const std::string& key, std::int32_t value);

    Encoding encoding_ = Encoding::Utf8;
    std::vector<Line> lines_;
    // What WriteInt set, in order, for Write to put into the file as it is.
    std::vector<std::pair<std::string, std::int32_t>> set_;
    std::set<std::string> askedKeys_;
    std::map<std::string, std::int32_t> answers_;  // by Answer, for one run
};

// The values the module's settings page takes for `key`, where the host
// knows them: a stored value outside them would reach the module unchecked.
struct SettingRange {
    std::int32_t low;
    std::int32_t high;
};
std::optional<SettingRange> RangeOf(std::string_view key);

// A whole number as the settings page takes it: decimal digits after at most
// one '+' or '-'.
bool ReadWholeNumber(std::string_view text, std::int32_t& value);

}  // namespace ReferenceHost
