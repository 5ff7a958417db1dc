#pragma once
// Every option of the command line, once: the parser, --help and the manual
// page are all made from these rows, so that none can tell of an option the
// others lack. A new option is a row here and the field of Options it fills.

#include <span>
#include <string>
#include <string_view>

#include "tools/vr08-import/command/CommandLine.h"

namespace ReferenceHost {

// Where --help and the manual page show an option, in this order.
enum class Section { Input, Output, Csv, Messages, Information };

// The heading of a section: "Input", "CSV (with --format csv)".
std::string_view SectionTitle(Section section);

struct OptionRow {
    // The command it belongs to ("settings"); empty for the program's own.
    std::string_view command;
    Section section;
    std::string_view names;     // as CLI11 takes them: "-o,--output"
    std::string_view argument;  // as shown: "FILE", "deg|gon|dms"; empty for a flag
    std::string_view help;      // one sentence, without its full stop
    // Why a text is not taken, or "" when it is; null: any text.
    std::string (*check)(const std::string& text);
    // What the option does when given; a flag gets "". Null for --help,
    // which CLI11 answers itself.
    void (*store)(Options& options, const std::string& text);
};

std::span<const OptionRow> OptionRows();

// A command other than the import, as --help and the manual page list it.
struct CommandRow {
    std::string_view name;
    Command command;
    std::string_view help;
};

std::span<const CommandRow> CommandRows();

// The character --csv-delimiter names ("tab", ";"), none when it takes none.
std::optional<char> CsvDelimiter(const std::string& text);

// What --csv-delimiter takes, as each refusal of it says.
extern const char* const kCsvDelimiters;

}  // namespace ReferenceHost
