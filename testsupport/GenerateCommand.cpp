/*
 * Parses the command line with CLI11 and streams a generated field file to disk.
 * RunGenerateCommand turns the arguments into a line count, a path and a kind. WriteFile then
 * draws every line from one generator, whose state carries over from line to line, and writes them
 * in batches, so memory use does not grow with the line count.
 */
#include "testsupport/GenerateCommand.h"

#include <CLI/CLI.hpp>
#include <fstream>

#include "testsupport/FieldFileGenerator.h"

namespace Testing {
namespace {

constexpr int kExitWritten = 0;
constexpr int kExitFailure = 2;
// Ten gigabytes of field file; more is a typing error.
constexpr std::size_t kMostLines = 100'000'000;
// Lines are handed to the stream in batches of about this many bytes.
constexpr std::size_t kBatchBytes = 1 << 20;

bool WriteFile(const std::string& path, std::size_t lines, FieldFileKind kind) {
    // Binary mode keeps the CR LF of each line as it is; a text stream on Windows would write CR
    // CR LF.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    FieldFileGenerator generator(kind);
    std::string batch;
    batch.reserve(kBatchBytes + 4096);
    for (std::size_t i = 0; i < lines && file; ++i) {
        generator.AppendLine(batch);
        if (batch.size() >= kBatchBytes || i + 1 == lines) {
            file.write(batch.data(), static_cast<std::streamsize>(batch.size()));
            batch.clear();
        }
    }
    // Closing flushes what the stream still buffers, so the result is read only afterwards. A file
    // that never opened fails here too.
    file.close();
    return !file.fail();
}

}  // namespace

int RunGenerateCommand(const std::vector<std::string>& arguments, std::ostream& out,
                       std::ostream& err) {
    CLI::App app("Writes a generated field file: CP1251, CR LF, stations and observations.",
                 "vr08-generate-field-file");
    app.allow_windows_style_options(false);
    std::size_t lines = 0;
    std::string path;
    bool adversarial = false;
    app.add_flag("--adversarial", adversarial,
                 "Half of the values refused, names of hundreds of characters, wide padding");
    app.add_option("LINES", lines, "How many lines")
        ->required()
        ->check(CLI::Range(std::size_t{0}, kMostLines));
    app.add_option("OUTPUT", path, "The file to write")->required();
    try {
        // CLI11 takes a vector of arguments from its back, so the first argument has to stand
        // last.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        return app.exit(error, out, err) == 0 ? kExitWritten : kExitFailure;
    }

    if (!WriteFile(path, lines,
                   adversarial ? FieldFileKind::Adversarial : FieldFileKind::Realistic)) {
        err << "vr08-generate-field-file: cannot write " << path << '\n';
        return kExitFailure;
    }
    return kExitWritten;
}

}  // namespace Testing
