/*
 * Turns the bytes of a settings file into lines and back, and answers the module's whole-number
 * reads from those lines. Parse takes off the byte-order mark, brings the text to UTF-8 and splits
 * it; Text joins the lines and restores the encoding. Reads leave their traces in the object,
 * namely the keys asked for and, on each line looked up, whether its value was taken or what was
 * wrong with it. UnusedLines and TakenSettings report from these traces, so they mean something
 * only after the module has read its settings.
 */
#include "tools/vr08-import/module/SettingsFile.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/Utf8.h"

namespace ReferenceHost {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

// CR is trimmed along with blanks, so a CR LF file gives the same keys and values as an LF one.
// Text of nothing but these characters comes back empty.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// UTF-16 after its mark, as UTF-8; an odd last byte reads as U+FFFD.
std::string Utf8OfUtf16(std::string_view bytes, bool bigEndian) {
    std::wstring units;
    // Stops before an odd last byte, which is dealt with after the loop. The casts to unsigned
    // char keep a byte of 0x80 or more from becoming negative and filling the high half.
    // Little-endian 3D 04 gives 0x04 << 8 | 0x3D, that is 0x043D.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(
            static_cast<wchar_t>(bigEndian ? first << 8 | second : second << 8 | first));
    }
    if (bytes.size() % 2 != 0) units.push_back(static_cast<wchar_t>(0xFFFD));
    return Platform::ToUtf8(units);
}

// The bytes after a UTF-16 mark of either order.
std::string Utf16Of(std::wstring_view units, bool bigEndian) {
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (const wchar_t unit : units) {
        const auto high = static_cast<char>((static_cast<unsigned>(unit) >> 8) & 0xFF);
        const auto low = static_cast<char>(static_cast<unsigned>(unit) & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// The units of text that Utf8OfUtf16 gave, the lines set here among it. A
// unit without its other half came out as the three bytes of its own code
// point (ED A0..BF 80..BF), which FromUtf8 would read as three bad bytes, so
// each such run is taken back as the one unit it stands for: a line the
// program did not set is written back unit for unit.
std::wstring UnitsOf(std::string_view text) {
    std::wstring units;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto second = static_cast<unsigned char>(text[i + 1]);
        const auto third = static_cast<unsigned char>(text[i + 2]);
        // ED also leads ordinary characters, U+D000 to U+D7FF, but their second byte is at most
        // 9F; only A0 to BF marks half of a surrogate pair.
        if (lead != 0xED || second < 0xA0 || second > 0xBF || (third & 0xC0) != 0x80) continue;
        units += Platform::FromUtf8(text.substr(start, i - start));
        // ED A0 80 gives 0xD000 | 0x20 << 6 | 0, which is 0xD800; ED BF BF gives 0xDFFF.
        units += static_cast<wchar_t>(0xD000 | (second & 0x3F) << 6 | (third & 0x3F));
        // Two here and one from the loop step over the run's three bytes, and `start` becomes the
        // first byte after it.
        i += 2;
        start = i + 1;
    }
    units += Platform::FromUtf8(text.substr(start));
    return units;
}

// Only ASCII letters change, whatever the locale, so the bytes of other UTF-8 characters stay
// intact.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return text;
}

}  // namespace

// Both ends are allowed values. A key without a range is held only to what 32 bits can carry.
std::optional<SettingRange> RangeOf(std::string_view key) {
    if (key == "CodeStartPos") return SettingRange{1, 39};
    return std::nullopt;
}

bool ReadWholeNumber(std::string_view text, std::int32_t& value) {
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    // from_chars takes a '-' but no '+', so the plus was removed by hand; a digit must follow it,
    // or "+-5" would pass as -5.
    if (text.empty() || (plus && (text.front() < '0' || text.front() > '9'))) return false;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses "12a", of which from_chars would read just the 12. A number past 32
    // bits fails through the status.
    return status == std::errc() && end == text.data() + text.size();
}

SettingsFile SettingsFile::Parse(std::string_view bytes) {
    SettingsFile settings;
    std::string text;
    if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
        settings.encoding_ = Encoding::Utf8Marked;
        text = bytes.substr(kUtf8Mark.size());
    } else if (bytes.substr(0, 2) == kUtf16LittleEndianMark) {
        settings.encoding_ = Encoding::Utf16LittleEndian;
        text = Utf8OfUtf16(bytes.substr(2), false);
    } else if (bytes.substr(0, 2) == kUtf16BigEndianMark) {
        settings.encoding_ = Encoding::Utf16BigEndian;
        text = Utf8OfUtf16(bytes.substr(2), true);
    } else {
        text = bytes;
    }
    // Empty text gives no lines, and a final LF adds no empty line after it. "a=1\nb=2" gives two
    // lines, the second with `ended` false, which lets Text leave out the LF the file did not
    // have.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        Line line;
        line.raw = text.substr(start, end - start);
        line.ended = end < text.size();
        line.text = Trimmed(line.raw);
        // The first '=' divides the line, so a value may itself hold one: "columns=a=b" has the
        // value "a=b".
        const auto equals = line.text.find('=');
        if (!line.text.empty() && line.text.front() != '#' && equals != std::string::npos) {
            line.isSetting = true;
            line.key = Trimmed(std::string_view(line.text).substr(0, equals));
            line.value = Trimmed(std::string_view(line.text).substr(equals + 1));
        }
        settings.lines_.push_back(std::move(line));
        start = end + 1;
    }
    return settings;
}

std::string SettingsFile::Text() const {
    std::string text;
    for (const Line& line : lines_) {
        text += line.raw;
        if (line.ended) text += '\n';
    }
    switch (encoding_) {
        case Encoding::Utf8:
            break;
        case Encoding::Utf8Marked:
            text.insert(0, kUtf8Mark);
            break;
        case Encoding::Utf16LittleEndian:
            return std::string(kUtf16LittleEndianMark) + Utf16Of(UnitsOf(text), false);
        case Encoding::Utf16BigEndian:
            return std::string(kUtf16BigEndianMark) + Utf16Of(UnitsOf(text), true);
    }
    return text;
}

// The pointer leads into `lines_` and does not survive a line being added.
SettingsFile::Line* SettingsFile::Find(const std::string& key) {
    for (auto line = lines_.rbegin(); line != lines_.rend(); ++line)
        if (line->isSetting && line->key == key) return &*line;
    return nullptr;
}

std::int32_t SettingsFile::ReadInt(const wchar_t* key, std::int32_t defaultValue) {
    const std::string name = Platform::ToUtf8(key);
    // Noted before the lookup, so a key counts as asked even when it is answered from `answers_`
    // or is not in the file.
    askedKeys_.insert(name);
    if (const auto answer = answers_.find(name); answer != answers_.end()) return answer->second;
    Line* line = Find(name);
    if (!line) return defaultValue;
    std::int32_t value = 0;
    line->taken = false;
    if (!ReadWholeNumber(line->value, value)) {
        // Digits past what the module's number holds are a number all the same.
        const std::string_view digits =
            std::string_view(line->value)
                .substr(!line->value.empty() && (line->value[0] == '+' || line->value[0] == '-'));
        // The number was already refused, so nothing but digits after the sign can only mean
        // overflow: "3000000000" is too large, "-3000000000" too small, while "12a" or a lone "+"
        // is not a whole number.
        const bool tooLong =
            !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
        const auto range = RangeOf(name);
        line->problem =
            line->key + '=' + line->value +
            (!tooLong                ? " is not a whole number"
             : line->value[0] == '-' ? " is too small"
                                     : " is too large") +
            (tooLong && range ? " (the settings page takes " + std::to_string(range->low) + " to " +
                                    std::to_string(range->high) + ")"
                              : std::string()) +
            "; the module's default stands";
        return defaultValue;
    }
    // CodeStartPos=40 ends here: the caller gets its default, and the line keeps the reason for
    // UnusedLines.
    if (const auto range = RangeOf(name); range && (value < range->low || value > range->high)) {
        line->problem = line->key + '=' + line->value + " is outside " +
                        std::to_string(range->low) + " to " + std::to_string(range->high) +
                        ", which the settings page takes; the module's default stands";
        return defaultValue;
    }
    line->problem.clear();
    line->taken = true;
    return value;
}

// "columns=" gives an empty string, while a file without the key gives nullopt.
std::optional<std::string> SettingsFile::ProgramSetting(std::string_view name) {
    const std::string key(name);
    askedKeys_.insert(key);
    const Line* line = Find(key);
    if (!line) return std::nullopt;
    return line->value;
}

bool SettingsFile::WriteInt(const wchar_t* key, std::int32_t value) {
    const std::string name = Platform::ToUtf8(key);
    Set(name, value);
    // Set changed only this object's lines. Write replays this list, in order, on the file as read
    // again, so the last value for a key wins.
    set_.emplace_back(name, value);
    return true;
}

// A line set keeps the line end it had; a line added takes the file's, CR LF
// where its first line ends so.
void SettingsFile::Set(const std::string& key, std::int32_t value) {
    const auto ended =
        std::find_if(lines_.begin(), lines_.end(), [](const Line& line) { return line.ended; });
    const bool crLf = ended != lines_.end() && !ended->raw.empty() && ended->raw.back() == '\r';
    Line* line = Find(key);
    bool lineCr = line && !line->raw.empty() && line->raw.back() == '\r';
    if (!line) {
        if (lines_.empty()) {
            lines_.push_back(Line{});
            lines_.back().raw = lines_.back().text =
                "# vr08-import settings, kept through the module's SaveSettings";
        } else if (!lines_.back().ended) {
            // Without this LF the new line would run on from the last one, as in "a=1b=2".
            lines_.back().ended = true;
            if (crLf) lines_.back().raw += '\r';
        }
        lines_.push_back(Line{});
        // Taken after push_back, which may have moved the lines.
        line = &lines_.back();
        line->isSetting = true;
        line->key = key;
        lineCr = crLf;
    }
    line->value = std::to_string(value);
    line->text = key + '=' + line->value;
    // The line is rebuilt whole, so blanks it had around its key or '=' go.
    line->raw = line->text;
    if (lineCr) line->raw += '\r';
    line->ended = true;
    // Both marks told of the old value, and the module has not read the new one.
    line->problem.clear();
    line->taken = false;
}

std::vector<SettingsFile::UnusedLine> SettingsFile::UnusedLines() const {
    std::vector<UnusedLine> unused;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        const int number = static_cast<int>(i) + 1;
        if (line.text.empty() || line.text.front() == '#') continue;
        if (!line.isSetting) {
            unused.push_back({number, "no key=value in \"" + line.text + '"'});
            continue;
        }
        if (askedKeys_.count(line.key) == 0) {
            std::string reason = "the module reads no key \"" + line.key + '"';
            for (const std::string& asked : askedKeys_)
                if (Lowered(asked) == Lowered(line.key))
                    reason += " (keys are case-sensitive: it reads " + asked + ')';
            unused.push_back({number, reason});
            continue;
        }
        for (std::size_t later = i + 1; later < lines_.size(); ++later) {
            if (lines_[later].isSetting && lines_[later].key == line.key) {
                unused.push_back(
                    {number, line.key + " is set again on line " + std::to_string(later + 1)});
                break;
            }
        }
        if (!line.problem.empty()) unused.push_back({number, line.problem});
    }
    return unused;
}

std::vector<std::string> SettingsFile::TakenSettings() const {
    std::vector<std::string> taken;
    for (const Line& line : lines_) {
        std::int32_t value = 0;
        // Read again to show the number the module got, not its spelling: "+007" is listed as 7.
        if (line.taken && ReadWholeNumber(line.value, value))
            taken.push_back(line.key + '=' + std::to_string(value));
    }
    return taken;
}

}  // namespace ReferenceHost
