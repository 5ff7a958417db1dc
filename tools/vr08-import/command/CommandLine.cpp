/*
 * Turns the arguments into Options, or into an exit status when the run ends here, with CLI11
 * doing the parsing. The option table's rows become CLI11 options that first fill one Given each.
 * Only after a parse without error do the rows' store functions write to Options, and then the
 * chosen subcommand sets the command. The checks that follow compare options with each other, so
 * they need all of them stored. The first that fails writes its message to standard error and
 * returns kExitFailure.
 */
#include "tools/vr08-import/command/CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "tools/vr08-import/command/HelpText.h"
#include "tools/vr08-import/command/ManPage.h"
#include "tools/vr08-import/command/OptionTable.h"
#include "tools/vr08-import/command/UsageTexts.h"
#include "tools/vr08-import/module/VisibleText.h"

namespace ReferenceHost {
namespace {

// --help is made from the option table, as the manual page is, so that the
// two tell of the same options in the same words.
class TableHelp final : public CLI::Formatter {
public:
    // The top command has no parent and asks for the help text with an empty name, a subcommand
    // with its own.
    std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override {
        return HelpText(app->get_parent() != nullptr ? app->get_name() : "");
    }
};

// CLI11's words for an option given more than once, said plainly.
std::string PlainUsageError(const std::string& what) {
    // "--format: At Most 1 required but received 2" becomes "--format is given 2 times: give it
    // once". Text without this phrase passes through unchanged.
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

// What the parser holds for a row until the parse has ended.
struct Given {
    std::string text;
    bool on = false;  // a flag given
    // Stays null for the help row, so it must be tested before use.
    CLI::Option* option = nullptr;
};

// A row's option, added to the command it belongs to.
CLI::Option* AddOption(CLI::App& app, const OptionRow& row, Given& given) {
    // The parser keeps references to `given.on` and `given.text` and writes to them during the
    // parse, so `given` must stay where it is until then.
    const std::string names(row.names);
    const std::string help(row.help);
    // A row with no store function is the help flag: CLI11 answers it itself by throwing out of
    // the parse, so there is nothing to store.
    if (row.store == nullptr) {
        app.set_help_flag(names, help);
        return nullptr;
    }
    if (row.argument.empty()) return app.add_flag(names, given.on, help);
    CLI::Option* option =
        app.add_option(names, given.text, help)->option_text(std::string(row.argument));
    if (row.check != nullptr)
        option->check(
            CLI::Validator(row.check, std::string(row.argument), std::string(row.argument)));
    return option;
}

}  // namespace

std::variant<Options, int> ParseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    CLI::App app(std::string(kSummary), "vr08-import");
    // Set before the subcommands are added, which take them over.
    app.failure_message(UsageError);
    app.formatter(std::make_shared<TableHelp>());
    // Paths such as /tmp/a.txt are files, not options, on every platform.
    app.allow_windows_style_options(false);
    // An argument that a subcommand does not know goes up to the top command, so general options
    // and file names may also follow the subcommand's name. Like the failure message, subcommands
    // inherit this when they are added.
    app.fallthrough();

    app.add_option("files", options.files, "Field files or folders to import");
    // The build writes the manual page with it; no user needs it.
    bool manPage = false;
    app.add_flag("--man", manPage)->group("");

    std::vector<std::pair<const CommandRow*, CLI::App*>> commands;
    for (const CommandRow& row : CommandRows())
        commands.emplace_back(&row,
                              app.add_subcommand(std::string(row.name), std::string(row.help)));
    const std::span<const OptionRow> rows = OptionRows();
    // Sized once and never grown, since the parser holds references into the elements.
    std::vector<Given> given(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row whose command matches no subcommand belongs to the top command.
        CLI::App* owner = &app;
        for (const auto& [command, sub] : commands)
            if (command->name == rows[i].command) owner = sub;
        given[i].option = AddOption(*owner, rows[i], given[i]);
    }

    try {
        // CLI11 takes a vector of arguments from its back, so `settings --set 5` is passed as `5`,
        // `--set`, `settings`.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        // A request for help arrives as an exception too. `exit` prints the help or the failure
        // message and gives 0 for help alone; CLI11's other codes all become kExitFailure.
        const int status = app.exit(error);
        return status == 0 ? kExitClean : kExitFailure;
    }
    if (manPage) {
        std::cout << ManPage();
        return kExitClean;
    }

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool wasGiven = rows[i].argument.empty()
                                  ? given[i].on
                                  : given[i].option != nullptr && given[i].option->count() > 0;
        // Only what was given is stored, so the defaults in Options survive. Rows are stored in
        // table order, whatever the order typed.
        if (wasGiven && rows[i].store != nullptr) rows[i].store(options, given[i].text);
    }
    // Without a subcommand the command stays as Options has it by now; a parsed one overrides it.
    for (const auto& [command, sub] : commands)
        if (sub->parsed()) options.command = command->command;

    // What shapes CSV alone is refused elsewhere rather than silently dropped.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Goes by whether the option was typed, not by its value, so spelling out a default is
        // refused as well.
        if (rows[i].section != Section::Csv || given[i].option == nullptr ||
            given[i].option->count() == 0 || options.format == OutputFormat::Csv)
            continue;
        std::cerr << "vr08-import: " << given[i].option->get_name()
                  << " is for --format csv\nRun with --help for more information.\n";
        return kExitFailure;
    }
    // The decimal mark would part every number it is in.
    if (app.get_option("--csv-delimiter")->count() > 0 && options.decimalComma &&
        options.csvDelimiter == ',') {
        std::cerr << "vr08-import: --csv-delimiter: , is the decimal mark with --decimal-comma ("
                  << kCsvDelimiters << ")\nRun with --help for more information.\n";
        return kExitFailure;
    }
    for (const auto& [format, name] :
         {std::pair{OutputFormat::Xlsx, "xlsx"}, std::pair{OutputFormat::Dxf, "dxf"}}) {
        // Only an import is held to this; report has its own checks on output and format below.
        if (options.format != format || !options.output.empty() ||
            options.command != Command::Import)
            continue;
        std::cerr << "vr08-import: --format " << name
                  << " writes a file: name it with -o FILE\nRun with --help for more "
                     "information.\n";
        return kExitFailure;
    }
    // Points are all DXF and GeoJSON hold.
    if (options.format == OutputFormat::Dxf || options.format == OutputFormat::GeoJson)
        options.coordinates = true;
    if (!options.crs.empty() && options.format != OutputFormat::GeoJson) {
        std::cerr << "vr08-import: --crs names the system of a GeoJSON's coordinates: it is for "
                     "--format geojson\nRun with --help for more information.\n";
        return kExitFailure;
    }
    // Must come after DXF and GeoJSON have switched coordinates on, or `--format dxf
    // --orientation` would be refused. `get_option` throws for an unknown name, so the table has
    // to keep this option on the top command.
    if (app.get_option("--orientation")->count() > 0 && !options.coordinates) {
        std::cerr << "vr08-import: --orientation is for --coordinates (or --format dxf or "
                     "geojson)\nRun with --help for more information.\n";
        return kExitFailure;
    }
    if (options.command == Command::Report && options.output.empty()) {
        std::cerr << "vr08-import: report writes a page: name it with -o FILE.html\nRun with "
                     "--help for more information.\n";
        return kExitFailure;
    }
    // Compares the format itself, so asking for JSON Lines by name passes with report.
    if (options.command == Command::Report && options.format != OutputFormat::JsonLines) {
        std::cerr << "vr08-import: --format is for an import; report writes HTML\nRun with "
                     "--help for more information.\n";
        return kExitFailure;
    }
    const bool readsFiles =
        options.command == Command::Import || options.command == Command::Report;
    if (readsFiles && options.files.empty()) {
        std::cerr << "vr08-import: no files given\nRun with --help for more information.\n";
        return kExitFailure;
    }
    // Runs for every command, so `settings -` is told about standard input before it is told that
    // it takes no files. The comparison is exact, which lets `./-` through.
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
    if (options.codeStart && options.command == Command::Settings) {
        std::cerr << "vr08-import: --code-start is for an import; settings --set N stores a "
                     "position\nRun with --help for more information.\n";
        return kExitFailure;
    }
    // Files can reach these commands because unknown arguments go up to the top command. The
    // message names just the first of them.
    if (!readsFiles && !options.files.empty()) {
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
