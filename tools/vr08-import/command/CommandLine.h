#pragma once
// The command line: what the user asked for, or how the program must end.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tools/vr08-import/output/RecordWriter.h"

namespace ReferenceHost {

// Exit statuses, as --help states them; one ended by a signal is 128 + its
// number (system/Interruption.h).
enum ExitStatus : int {
    kExitClean = 0,    // every file imported, nothing reported or refused
    kExitTrouble = 1,  // the module reported an error or a text was refused
    kExitFailure = 2,  // bad usage, or the module or a file of ours failed
};

enum class Command { Import, Report, Version, About, Settings };

struct Options {
    Command command = Command::Import;
    std::string module;    // UTF-8; empty for the default
    std::string settings;  // UTF-8; empty for the default
    OutputFormat format = OutputFormat::JsonLines;
    std::optional<unsigned> codePage;
    std::optional<int> codeStart;           // the module's code position for this run
    bool strict = false;                    // anything lost without an error is trouble
    bool nameAll = false;                   // every line like a record that gave none named
    std::vector<std::string> files;         // UTF-8, as given
    std::optional<std::string> newSetting;  // settings --set
    std::string output;                     // UTF-8; empty for standard output
    bool quiet = false;                     // only what went wrong is said
    std::string columns;                    // UTF-8; the column map, empty for none
    AngleUnit angles = AngleUnit::Degrees;
    char csvDelimiter = ',';
    bool decimalComma = false;
    bool byteOrderMark = false;
    bool csvExactText = false;  // CSV texts as sent, formulas and all
    bool utf8Files = false;     // files without a byte-order mark are UTF-8
    bool coordinates = false;   // x, y, h reduced from the values (DXF and GeoJSON imply it)
    bool backsight = false;     // --orientation backsight: stations oriented on known points
    std::string crs;            // GeoJSON's coordinate system's name; empty for none
};

// The options, or the exit status when parsing ended the program (help shown,
// or a usage error reported on standard error).
std::variant<Options, int> ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace ReferenceHost
