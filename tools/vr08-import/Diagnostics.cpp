/*
 * Formats everything the program tells the user and sends it through Print, one message per line.
 * ModuleError and Refused also set trouble_, while Summary and Problem only print. Print takes the
 * progress bar off the line before it writes.
 */
#include "tools/vr08-import/Diagnostics.h"

#include <nlohmann/json.hpp>

namespace Import {
namespace {

// Quoted and escaped, so that control characters and edge spaces show.
std::string Quoted(std::string_view text) {
    // Invalid UTF-8 becomes the replacement character, where the default handler would throw. A
    // tab shows as \t, and the indent of -1 keeps the text on one line.
    return nlohmann::json(std::string(text))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Only a count of 1 takes the singular: "1 line", but "0 lines".
std::string Plural(int count, std::string_view one, std::string_view many) {
    return std::to_string(count) + ' ' + std::string(count == 1 ? one : many);
}

}  // namespace

// Gives "data.txt:12" with a line and "data.txt" without one.
std::string Location(std::string_view file, std::optional<int> line) {
    std::string location(file);
    if (line) location += ':' + std::to_string(*line);
    return location;
}

void Diagnostics::ModuleError(std::string_view file, std::optional<int> line,
                              std::string_view message) {
    trouble_ = true;
    Print(Location(file, line) + ": error: " + std::string(message));
}

void Diagnostics::Refused(std::string_view file, std::optional<int> line,
                          std::string_view converter, int kind, std::string_view text) {
    trouble_ = true;
    Print(Location(file, line) + ": refused: " + std::string(converter) + " kind " +
          std::to_string(kind) + ' ' + Quoted(text));
}

void Diagnostics::Summary(std::string_view file, const FileCounts& counts) {
    Print(std::string(file) + ": " + Plural(counts.lines, "line", "lines") + ", " +
          Plural(counts.stations, "station", "stations") + ", " +
          Plural(counts.observations, "observation", "observations") + ", " +
          Plural(counts.refused, "refused value", "refused values") + ", " +
          Plural(counts.errors, "error", "errors"));
}

void Diagnostics::Problem(std::string_view message) {
    Print("vr08-import: " + std::string(message));
}

// When standard error cannot be written, nothing is left to tell it to; the
// exit status still says how the run went.
void Diagnostics::Print(const std::string& line) {
    // Must come first, or the message would run on from the end of the drawn bar.
    progress_.Clear();
    (void)std::fwrite(line.data(), 1, line.size(), out_);
    (void)std::fputc('\n', out_);
    (void)std::fflush(out_);
}

}  // namespace Import
