#include "tools/vr08-import/command/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>

#include "tools/vr08-import/module/SettingsFile.h"
#include "tools/vr08-import/module/VisibleText.h"
#include "tools/vr08-import/system/System.h"

namespace ReferenceHost {
namespace {

std::string Footer() {
    return std::string(R"(
Files: a folder stands for its files that match the module's file filter, in
name order; wildcards are expanded on Windows. Records go to standard output
(UTF-8): JSON Lines, one object per station or observation with "file",
"line" (1-based), "record", "name", "point" (field 0 of the line), "station"
(on observations: the last station above), each value under the target
operation that delivered it (for example "SetAngleA"), "date" and "code" as
sent; or CSV with a header; or XLSX into the file -o names. --columns FILE
renames columns by lines OLD=NEW (or the settings file's columns=FILE). Messages, refused texts, a summary per file and, on a
terminal, a progress bar go to standard error.

Converters (results in metres and decimal degrees):
  distance 0  metres: 12.345 or 12,345
  angle 1     sexagesimal degrees: D, D., D.MMSS..., D.MM'SS, D.MM.SS;
              minutes and seconds below 60
  angle 3     gon (400 to the circle), given in decimal degrees
  angle 4     decimal degrees
  Any other text, an angle of a whole turn or more (360 degrees, 400 gon),
  and any other kind, is refused, never guessed.

Settings file: )") +
           DefaultSettingsPathHelp() +
           R"(, or --settings.
  vr08-import settings          shows the module's settings page and asks
  vr08-import settings --set N  gives the page N without asking

Exit status:
  0  every file imported, no error reported and no text refused (warnings
     do not change it)
  1  the module reported an error for some file or gave up on one, a text
     was refused, a folder could not be listed, or (with --strict) anything
     else lost: a line that looks like a record gave none, a date is no
     calendar date, a code was not read after blanks
     (settings: the module refused the value)
  2  bad usage, no file to import, the module could not be loaded or
     failed, a file of the program's own could not be read or written, or
     standard output could not be written (the import stops at the first
     failed write)
  128+N  ended by signal N, its files removed: 130 Ctrl-C (SIGINT), 143
     SIGTERM, 129 SIGHUP (on Windows also the console closed, logging off),
     131 SIGQUIT; on Windows Ctrl-Break is 130
)";
}

// Decimal digits only: a leading zero does not make a number octal, as the
// parser's own conversion would, and no sign or space is taken.
std::optional<unsigned> DecimalNumber(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    unsigned value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// What --csv-delimiter takes, as each refusal of it says.
constexpr const char* kCsvDelimiters =
    "it takes one character other than a letter, a digit, a quote, '.', '+', '-', a line end or "
    "the decimal mark, or tab or semicolon";

// The character that parts CSV cells: one, or tab by name. Never one that
// quoting uses, nor one that a cell written unquoted may hold (the digits,
// sign, point and exponent of a number; the letters of a record's kind),
// which would part such a cell and shift the columns after it.
std::optional<char> CsvDelimiter(const std::string& text) {
    if (text == "tab" || text == "\\t" || text == "\t") return '\t';
    if (text == "semicolon") return ';';
    if (text.size() != 1) return std::nullopt;
    const char c = text[0];
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (letterOrDigit || std::string_view("\"'.+-\r\n").find(c) != std::string_view::npos ||
        static_cast<unsigned char>(c) >= 0x80)
        return std::nullopt;
    return c;
}

// An empty path would silently mean the default.
CLI::Validator NotEmpty() {
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            return text.empty() ? "an empty path names no file" : "";
        },
        "", "not empty");
}

// The code pages --codepage takes, as every message about it names them.
constexpr const char* kCodePages = "874 or 1250 to 1258";

// The usage line shows what each form needs: an import its files, which
// CLI11 would show as optional, since --version and settings take none.
class UsageFormatter final : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App* app, std::string name) const override {
        if (app->get_parent() != nullptr) return CLI::Formatter::make_usage(app, std::move(name));
        const std::string again = "       " + name;
        return "Usage: " + name + " [OPTIONS] FILE|FOLDER...\n" + again +
               " [--module PATH] --version | --about\n" + again +
               " [--module PATH] [--settings FILE] settings [--set N]\n";
    }
};

// An argument as the user would type it again: '' for an empty one, which
// would otherwise vanish from the message.
std::string Shown(const std::string& text) { return text.empty() ? "''" : text; }

// CLI11's words for an option given more than once, said plainly.
std::string PlainUsageError(const std::string& what) {
    constexpr std::string_view kTooMany = ": At Most 1 required but received ";
    const std::size_t at = what.find(kTooMany);
    if (at == std::string::npos) return what;
    return what.substr(0, at) + " is given " + what.substr(at + kTooMany.size()) +
           " times: give it once";
}

// CLI11's words hold the arguments as typed.
std::string UsageError(const CLI::App*, const CLI::Error& error) {
    return "vr08-import: " + Visible(PlainUsageError(error.what())) +
           "\nRun with --help for more information.\n";
}

}  // namespace

std::variant<Options, int> ParseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    CLI::App app(
        "Imports field files through an import module, as its host does, and writes\n"
        "what the host receives.",
        "vr08-import");
    app.footer(Footer());
    // Set before the subcommand is added, which takes it over.
    app.failure_message(UsageError);
    app.formatter(std::make_shared<UsageFormatter>());
    // Paths such as /tmp/a.txt are files, not options, on every platform.
    app.allow_windows_style_options(false);
    app.fallthrough();

    bool version = false;
    bool about = false;
    std::string codePageText;
    std::string newSetting;
    std::string format = "jsonl";

    app.add_option("files", options.files, "Field files or folders to import");
    app.add_option("--module", options.module,
                   "The module to load (default: the one beside this program)")
        ->check(NotEmpty())
        ->option_text("PATH");
    app.add_option("--settings", options.settings, "The settings file")
        ->check(NotEmpty())
        ->option_text("FILE");
    app.add_option("--format", format, "Output: jsonl (default), csv, or xlsx (with -o FILE)")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                const std::string lower = CLI::detail::to_lower(text);
                return lower == "jsonl" || lower == "csv" || lower == "xlsx"
                           ? ""
                           : "not a format: " + Shown(text) + " (jsonl, csv or xlsx)";
            },
            "jsonl|csv|xlsx", "format"))
        ->option_text("jsonl|csv|xlsx");
    app.add_option("--columns", options.columns,
                   "Rename columns by the lines OLD=NEW of FILE (UTF-8, # notes)")
        ->check(NotEmpty())
        ->option_text("FILE");
    std::string angles = "deg";
    app.add_option("--angles", angles,
                   "Angles in decimal degrees (default), gon, or D°MM'SS.s\" text")
        ->check(CLI::IsMember({"deg", "gon", "dms"}, CLI::ignore_case))
        ->option_text("deg|gon|dms");
    std::string delimiter;
    CLI::Option* delimiterOption =
        app.add_option("--csv-delimiter", delimiter,
                       "CSV cells parted by C: one character, or tab, or semicolon (default: ,)")
            ->check(CLI::Validator(
                [](const std::string& text) -> std::string {
                    return CsvDelimiter(text)
                               ? ""
                               : "not a delimiter: " + Shown(text) + " (" + kCsvDelimiters + ")";
                },
                "C", "delimiter"))
            ->option_text("C");
    CLI::Option* decimalCommaOption = app.add_flag("--decimal-comma", options.decimalComma,
                                                   "CSV numbers with a decimal comma: 12,345");
    CLI::Option* bomOption =
        app.add_flag("--bom", options.byteOrderMark,
                     "CSV that starts with UTF-8's byte-order mark, which tells Excel it is UTF-8");
    CLI::Option* exactTextOption = app.add_flag(
        "--csv-exact-text", options.csvExactText,
        "CSV texts exactly as sent, for scripts: a text that starts as a formula does (= + - @, "
        "tab, CR) is not given the leading ' that keeps a spreadsheet from running it");
    std::string encoding;
    app.add_option("--encoding", encoding,
                   "Read files without a byte-order mark as UTF-8 (default: the code page)")
        ->check(CLI::IsMember({"utf-8"}, CLI::ignore_case))
        ->option_text("utf-8");
    CLI::Option* codePageOption =
        app.add_option("--codepage", codePageText,
                       "Read files in this ANSI code page: 874 or 1250 to 1258 (default: as the "
                       "module chooses)")
            ->check(CLI::Validator(
                [](const std::string& text) -> std::string {
                    const std::optional<unsigned> value = DecimalNumber(text);
                    const bool digits =
                        !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
                    if (!value && digits)
                        return "code page " + text + " is too large (" + std::string(kCodePages) +
                               ")";
                    if (!value) return "not a code page: " + Shown(text) + " (" + kCodePages + ")";
                    return IsSupportedCodePage(*value)
                               ? ""
                               : "code page " + text + " is not " + kCodePages;
                },
                "N", "code page"))
            ->option_text("N");
    std::string codeStartText;
    CLI::Option* codeStartOption =
        app.add_option("--code-start", codeStartText,
                       "Read codes from position N of the attribute field for this run (1 to 39; "
                       "the stored setting stays)")
            ->check(CLI::Validator(
                [](const std::string& text) -> std::string {
                    // What the settings page takes, so that a run reads as a stored
                    // setting would.
                    const SettingRange range =
                        RangeOf("CodeStartPos").value_or(SettingRange{1, 39});
                    const std::optional<unsigned> value = DecimalNumber(text);
                    return value && *value >= static_cast<unsigned>(range.low) &&
                                   *value <= static_cast<unsigned>(range.high)
                               ? ""
                               : "not a code position: " + Shown(text) +
                                     " (the settings page takes " + std::to_string(range.low) +
                                     " to " + std::to_string(range.high) + ")";
                },
                "N", "code position"))
            ->option_text("N");
    app.add_flag("--strict", options.strict,
                 "Exit with status 1 when anything of a file is lost: a line that looks like a "
                 "record gives none, a text is refused, a date is no calendar date, a code is not "
                 "read");
    app.add_flag("--name-all", options.nameAll,
                 "Name every line that looks like a record yet gives none (default: 10 a file; "
                 "with --quiet, one warning a file)");
    app.add_option("-o,--output", options.output,
                   "Write the records to FILE, put in place when the import ends")
        ->check(NotEmpty())
        ->option_text("FILE");
    app.add_flag("--quiet", options.quiet,
                 "Say only what went wrong: no summaries, no progress bar");
    app.add_flag("--version", version,
                 "Show the program's version and the module's name and identifier");
    app.add_flag("--about", about, "Show everything the module tells about itself");

    CLI::App* settings =
        app.add_subcommand("settings", "Show the module's settings page and store the new value");
    CLI::Option* setOption =
        settings->add_option("--set", newSetting, "Give the page this value without asking")
            ->option_text("N");

    try {
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        const int status = app.exit(error);
        return status == 0 ? kExitClean : kExitFailure;
    }

    // Taken in either case: CSV, csv.
    format = CLI::detail::to_lower(format);
    options.format = format == "csv"    ? OutputFormat::Csv
                     : format == "xlsx" ? OutputFormat::Xlsx
                                        : OutputFormat::JsonLines;
    angles = CLI::detail::to_lower(angles);
    options.angles = angles == "gon"   ? AngleUnit::Gon
                     : angles == "dms" ? AngleUnit::Dms
                                       : AngleUnit::Degrees;
    options.utf8Files = !encoding.empty();
    if (delimiterOption->count() > 0) options.csvDelimiter = *CsvDelimiter(delimiter);
    // What shapes CSV alone is refused elsewhere rather than silently dropped.
    for (const CLI::Option* csvOnly :
         {delimiterOption, decimalCommaOption, bomOption, exactTextOption}) {
        if (csvOnly->count() > 0 && options.format != OutputFormat::Csv) {
            std::cerr << "vr08-import: " << csvOnly->get_name()
                      << " is for --format csv\nRun with --help for more information.\n";
            return kExitFailure;
        }
    }
    // The decimal mark would part every number it is in.
    if (delimiterOption->count() > 0 && options.decimalComma && options.csvDelimiter == ',') {
        std::cerr << "vr08-import: --csv-delimiter: , is the decimal mark with --decimal-comma ("
                  << kCsvDelimiters << ")\nRun with --help for more information.\n";
        return kExitFailure;
    }
    if (options.format == OutputFormat::Xlsx && options.output.empty() &&
        options.command == Command::Import && !settings->parsed() && !about && !version) {
        std::cerr << "vr08-import: --format xlsx writes a file: name it with -o FILE\nRun with "
                     "--help for more information.\n";
        return kExitFailure;
    }
    if (codePageOption->count() > 0) options.codePage = DecimalNumber(codePageText);
    if (codeStartOption->count() > 0)
        options.codeStart = static_cast<int>(*DecimalNumber(codeStartText));
    if (setOption->count() > 0) options.newSetting = newSetting;
    if (settings->parsed())
        options.command = Command::Settings;
    else if (about)
        options.command = Command::About;
    else if (version)
        options.command = Command::Version;
    else if (options.files.empty()) {
        std::cerr << "vr08-import: no files given\nRun with --help for more information.\n";
        return kExitFailure;
    }
    for (const std::string& file : options.files) {
        if (file.empty()) {
            std::cerr << "vr08-import: '': an empty path names no file\nRun with --help for more "
                         "information.\n";
            return kExitFailure;
        }
        if (file == "-") {
            std::cerr << "vr08-import: -: standard input is not read; name a file (a file called "
                         "\"-\" as ./-)\n";
            return kExitFailure;
        }
    }
    // The settings command stores what the page is given, never this.
    if (options.codeStart && options.command == Command::Settings) {
        std::cerr << "vr08-import: --code-start is for an import; settings --set N stores a "
                     "position\nRun with --help for more information.\n";
        return kExitFailure;
    }
    if (options.command != Command::Import && !options.files.empty()) {
        const char* name = options.command == Command::Settings ? "settings"
                           : options.command == Command::About  ? "--about"
                                                                : "--version";
        std::cerr << "vr08-import: " << name
                  << " takes no files: " << Visible(options.files.front())
                  << "\nRun with --help for more information.\n";
        return kExitFailure;
    }
    return options;
}

}  // namespace ReferenceHost
