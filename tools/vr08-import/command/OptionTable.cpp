/*
 * Holds the tables of options and commands, with the functions that check an option's text and
 * turn it into a value. A row's check returns the reason for a refusal, or an empty string, and
 * its store then writes the value into Options. The stores count on the check having passed: those
 * of --code-start and --csv-delimiter dereference an optional without testing it. Words taken in
 * either case go through Lower in both steps, so that what the check accepts the store recognizes.
 * The tables are constants, and the accessors hand out views of them without copying.
 */
#include "tools/vr08-import/command/OptionTable.h"

#include <array>
#include <charconv>
#include <initializer_list>

#include "platform/Utf8.h"
#include "platform/WhiteSpace.h"
#include "tools/vr08-import/module/SettingsFile.h"
#include "tools/vr08-import/system/System.h"

namespace ReferenceHost {

// The wording follows the tests in CsvDelimiter, so a change to one needs the other. The decimal
// mark depends on another option and is not tested there, since that function sees only its own
// text.
const char* const kCsvDelimiters =
    "it takes one character other than a letter, a digit, a quote, '.', '+', '-', a line end or "
    "the decimal mark, or tab or semicolon";

namespace {

// The code pages --codepage takes, as every message about it names them.
constexpr const char* kCodePages = "874 or 1250 to 1258";

// A blank that a message shows as nothing: the controls among the blanks are
// written out as escapes.
bool ShownAsNothing(wchar_t c) { return c == L' ' || (c > 0x9F && Platform::IsSpace(c)); }

// An argument as the user would type it again: quoted when it is empty or has
// a blank at an end, which would otherwise vanish from the message (" 5"
// would read as 5, refused beside the range it is in).
std::string Shown(const std::string& text) {
    // Widened so that the ends are looked at as characters: a blank beyond ASCII takes several
    // bytes in UTF-8, and its last byte alone would not be known as one.
    const std::wstring wide = Platform::FromUtf8(text);
    // The test for empty comes first because front and back may not be called on an empty string.
    const bool quoted = wide.empty() || ShownAsNothing(wide.front()) || ShownAsNothing(wide.back());
    return quoted ? "'" + text + "'" : text;
}

// Changes ASCII letters only, whatever the locale. The bytes of a longer UTF-8 character are all
// 0x80 or above, so they pass through unchanged.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A word of a few, in either case, refused in the words CLI11's own
// IsMember uses: "xyz not in {deg,gon,dms}".
std::string OneOf(const std::string& text, std::initializer_list<std::string_view> words) {
    const std::string lower = Lower(text);
    // Built up while the words are compared, so it is complete exactly when none matched and the
    // refusal needs it. "GON" against deg, gon, dms returns at the second word; "XYZ" runs through
    // and is quoted as typed, not in lower case.
    std::string list;
    for (const std::string_view word : words) {
        if (lower == word) return "";
        if (!list.empty()) list += ',';
        list += word;
    }
    return text + " not in {" + list + "}";
}

// An empty path would silently mean the default.
std::string NotEmpty(const std::string& text) {
    return text.empty() ? "an empty path names no file" : "";
}

// Decimal digits only: a leading zero does not make a number octal, as the
// parser's own conversion would, and no sign or space is taken.
std::optional<unsigned> DecimalNumber(const std::string& text) {
    // from_chars would stop at the first other character and still report success, taking 12 from
    // "12a", so anything but digits is turned away first.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    unsigned value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // With digits only, what can still fail is the range: "4294967296" does not fit a 32-bit
    // unsigned and gives none, while "007" gives 7.
    if (status != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string CodePageCheck(const std::string& text) {
    const std::optional<unsigned> value = DecimalNumber(text);
    // DecimalNumber gives none both for a text that is no number and for one too large to hold.
    // Testing the digits again tells them apart: "99999999999" is called too large, "12a" not a
    // code page. A number that fits but is not supported gets the last message.
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (!value && digits)
        return "code page " + text + " is too large (" + std::string(kCodePages) + ")";
    if (!value) return "not a code page: " + Shown(text) + " (" + kCodePages + ")";
    return IsSupportedCodePage(*value) ? "" : "code page " + text + " is not " + kCodePages;
}

// What the settings page takes, so that a run reads as a stored setting
// would.
std::string CodeStartCheck(const std::string& text) {
    // The limits come from the module's setting where RangeOf knows it, and 1 to 39 stands in
    // otherwise. They are cast to unsigned for the comparison, so they must not be negative: a low
    // of -1 would become a huge number and refuse every position. With 1 to 39, "0" and "40" are
    // refused and "39" is taken.
    const SettingRange range = RangeOf("CodeStartPos").value_or(SettingRange{1, 39});
    const std::optional<unsigned> value = DecimalNumber(text);
    return value && *value >= static_cast<unsigned>(range.low) &&
                   *value <= static_cast<unsigned>(range.high)
               ? ""
               : "not a code position: " + Shown(text) + " (the settings page takes " +
                     std::to_string(range.low) + " to " + std::to_string(range.high) + ")";
}

// A new format has to be added here, in FormatNamed and in the texts of the --format row. If
// FormatNamed lacked it, the name would pass this check and yet give JSON lines.
std::string FormatCheck(const std::string& text) {
    const std::string lower = Lower(text);
    return lower == "jsonl" || lower == "csv" || lower == "xlsx" || lower == "dxf" ||
                   lower == "geojson"
               ? ""
               : "not a format: " + Shown(text) + " (jsonl, csv, xlsx, dxf or geojson)";
}

// Asks the same function the store uses, so the two cannot disagree about a text.
std::string DelimiterCheck(const std::string& text) {
    return CsvDelimiter(text) ? ""
                              : "not a delimiter: " + Shown(text) + " (" + kCsvDelimiters + ")";
}

// Taken in either case: CSV, csv.
OutputFormat FormatNamed(const std::string& text) {
    // "jsonl" has no case of its own: it falls through to the last one, as would a name the check
    // had not refused.
    const std::string lower = Lower(text);
    return lower == "csv"       ? OutputFormat::Csv
           : lower == "xlsx"    ? OutputFormat::Xlsx
           : lower == "dxf"     ? OutputFormat::Dxf
           : lower == "geojson" ? OutputFormat::GeoJson
                                : OutputFormat::JsonLines;
}

AngleUnit AngleUnitNamed(const std::string& text) {
    // Degrees is likewise the fallback, reached by "deg".
    const std::string lower = Lower(text);
    return lower == "gon" ? AngleUnit::Gon : lower == "dms" ? AngleUnit::Dms : AngleUnit::Degrees;
}

using S = Section;
using O = Options;
using T = const std::string&;

// Columns: command, section, names, argument, help, check, store.
constexpr std::array kOptions = {
    OptionRow{"", S::Input, "--module", "PATH",
              "The module to load (default: the one beside this program)", NotEmpty,
              [](O& o, T text) { o.module = text; }},
    OptionRow{"", S::Input, "--settings", "FILE", "The settings file", NotEmpty,
              [](O& o, T text) { o.settings = text; }},
    OptionRow{"", S::Input, "--codepage", "N",
              "Read files in this ANSI code page: 874 or 1250 to 1258 (default: as the module "
              "chooses)",
              CodePageCheck, [](O& o, T text) { o.codePage = DecimalNumber(text); }},
    OptionRow{"", S::Input, "--code-start", "N",
              "Read codes from position N of the attribute field for this run (1 to 39; the "
              "stored setting stays)",
              CodeStartCheck,
              [](O& o, T text) { o.codeStart = static_cast<int>(*DecimalNumber(text)); }},
    OptionRow{"", S::Input, "--encoding", "utf-8",
              "Read files without a byte-order mark as UTF-8 (default: the code page)",
              [](T text) { return OneOf(text, {"utf-8"}); }, [](O& o, T) { o.utf8Files = true; }},

    OptionRow{"", S::Output, "--format", "jsonl|csv|xlsx|dxf|geojson",
              "Output: jsonl (default), csv, xlsx (with -o FILE), or the points with coordinates "
              "as dxf (with -o FILE) or geojson",
              FormatCheck, [](O& o, T text) { o.format = FormatNamed(text); }},
    OptionRow{"", S::Output, "-o,--output", "FILE",
              "Write the records to FILE, put in place when the import ends", NotEmpty,
              [](O& o, T text) { o.output = text; }},
    OptionRow{"", S::Output, "--columns", "FILE",
              "Rename columns by the lines OLD=NEW of FILE (UTF-8, # notes)", NotEmpty,
              [](O& o, T text) { o.columns = text; }},
    OptionRow{"", S::Output, "--angles", "deg|gon|dms",
              "Angles in decimal degrees (default), gon, or D°MM'SS.s\" text",
              [](T text) {
                  // The check is a plain function pointer that takes only the text, so each option
                  // with a word list wraps OneOf in a lambda without captures.
                  return OneOf(text, {"deg", "gon", "dms"});
              },
              [](O& o, T text) { o.angles = AngleUnitNamed(text); }},
    OptionRow{"", S::Output, "--coordinates", "",
              "Add x (north), y (east) and h to every record, reduced from its values as "
              "samples/surveying.columns names them",
              nullptr, [](O& o, T) { o.coordinates = true; }},
    OptionRow{"", S::Output, "--orientation", "read|backsight",
              "With coordinates: directions are azimuths as read (default), or each station is "
              "oriented on its sights of points of known coordinates",
              [](T text) {
                  // Takes "Backsight" too, which is why the store lowers the text before comparing
                  // it.
                  return OneOf(text, {"read", "backsight"});
              },
              [](O& o, T text) { o.backsight = Lower(text) == "backsight"; }},
    OptionRow{
        "", S::Output, "--crs", "NAME",
        "With --format geojson: name the plane coordinates' system (EPSG:2154, or a local "
        "system's name) in the collection's crs member",
        [](T text) { return text.empty() ? std::string("an empty name names no system") : ""; },
        [](O& o, T text) { o.crs = text; }},

    OptionRow{"", S::Csv, "--csv-delimiter", "C",
              "CSV cells parted by C: one character, or tab, or semicolon (default: ,)",
              DelimiterCheck, [](O& o, T text) { o.csvDelimiter = *CsvDelimiter(text); }},
    OptionRow{"", S::Csv, "--decimal-comma", "", "CSV numbers with a decimal comma: 12,345",
              nullptr, [](O& o, T) { o.decimalComma = true; }},
    OptionRow{"", S::Csv, "--bom", "",
              "CSV that starts with UTF-8's byte-order mark, which tells Excel it is UTF-8",
              nullptr, [](O& o, T) { o.byteOrderMark = true; }},
    OptionRow{"", S::Csv, "--csv-exact-text", "",
              "CSV texts exactly as sent, for scripts: a text that starts as a formula does (= + "
              "- @, tab, CR) is not given the leading ' that keeps a spreadsheet from running it",
              nullptr, [](O& o, T) { o.csvExactText = true; }},

    OptionRow{"", S::Messages, "--quiet", "",
              "Say only what went wrong: no summaries, no progress bar", nullptr,
              [](O& o, T) { o.quiet = true; }},
    OptionRow{"", S::Messages, "--name-all", "",
              "Name every line that looks like a record yet gives none (default: 10 a file; "
              "with --quiet, one warning a file)",
              nullptr, [](O& o, T) { o.nameAll = true; }},
    OptionRow{"", S::Messages, "--strict", "",
              "Exit with status 1 when anything of a file is lost: a line that looks like a "
              "record gives none, a text is refused, a date is no calendar date, a code is not "
              "read, a coordinate cannot be computed",
              nullptr, [](O& o, T) { o.strict = true; }},

    OptionRow{"", S::Information, "-h,--help", "", "Print this help message and exit", nullptr,
              nullptr},
    OptionRow{"", S::Information, "--version", "",
              "Show the program's version and the module's name and identifier", nullptr,
              // --about, given too, shows more.
              [](O& o, T) {
                  // Both orders end at About: a later --about overwrites Version, and a later
                  // --version leaves About alone.
                  if (o.command != Command::About) o.command = Command::Version;
              }},
    OptionRow{"", S::Information, "--about", "", "Show everything the module tells about itself",
              nullptr, [](O& o, T) { o.command = Command::About; }},

    OptionRow{"settings", S::Input, "--set", "N", "Give the page this value without asking",
              nullptr, [](O& o, T text) { o.newSetting = text; }},
};

// A name here must equal the command text of the option rows that belong to it, since the manual
// page matches the two to list a command's options. No option row names "report", so it is listed
// with none of its own.
constexpr std::array kCommands = {
    CommandRow{"report", Command::Report,
               "Check a day's files as the import reads them: one HTML page (-o FILE.html) with "
               "a verdict per file, each problem in its line, a sketch of each station (with "
               "--coordinates, a map of the day) and the records; a verdict line per file on "
               "standard output"},
    CommandRow{"settings", Command::Settings,
               "Show the module's settings page and store the new value"},
};

}  // namespace

// ManPage walks its own list of sections, so a new one must be added there as well as here, or its
// options are left out of the page.
std::string_view SectionTitle(Section section) {
    switch (section) {
        case Section::Input:
            return "Input";
        case Section::Output:
            return "Output";
        case Section::Csv:
            return "CSV (with --format csv)";
        case Section::Messages:
            return "Messages";
        case Section::Information:
            return "Information";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

// The table has static storage, so the span and the texts in its rows stay valid for the whole
// run.
std::span<const OptionRow> OptionRows() { return kOptions; }

std::span<const CommandRow> CommandRows() { return kCommands; }

// The character that parts CSV cells: one, or tab by name. Never one that
// quoting uses, nor one that a cell written unquoted may hold (the digits,
// sign, point and exponent of a number; the letters of a record's kind),
// which would part such a cell and shift the columns after it.
std::optional<char> CsvDelimiter(const std::string& text) {
    // Takes the word, a real tab, or a backslash followed by t, which is what arrives when the
    // shell does not expand the escape. The words are matched in lower case only: "TAB" is refused
    // below for its length.
    if (text == "tab" || text == "\\t" || text == "\t") return '\t';
    // The word spares quoting the character, which ends a command in many shells; ";" itself
    // passes as a single character below.
    if (text == "semicolon") return ';';
    // Counts bytes, so a character beyond ASCII is refused here even though the user typed just
    // one. An empty text ends here too.
    if (text.size() != 1) return std::nullopt;
    const char c = text[0];
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    // A lone byte from 0x80 on is no whole UTF-8 character and would spoil the output's encoding.
    // What remains includes the comma, the bar and the space.
    if (letterOrDigit || std::string_view("\"'.+-\r\n").find(c) != std::string_view::npos ||
        static_cast<unsigned char>(c) >= 0x80)
        return std::nullopt;
    return c;
}

}  // namespace ReferenceHost
