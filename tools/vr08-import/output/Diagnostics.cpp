#include "tools/vr08-import/output/Diagnostics.h"

#include <algorithm>
#include <utility>

#include "tools/vr08-import/module/VisibleText.h"
#include "tools/vr08-import/output/JsonText.h"

namespace ReferenceHost {
namespace {

void AppendLocation(std::string& out, std::string_view file, std::optional<int> line) {
    out += file;
    if (line) {
        out += ':';
        AppendWhole(out, *line);
    }
}

void AppendCount(std::string& out, int count, std::string_view one, std::string_view many) {
    AppendWhole(out, count);
    out += ' ';
    out += count == 1 ? one : many;
}

void AppendCounts(std::string& out, const FileCounts& counts) {
    AppendCount(out, counts.lines, "line", "lines");
    out += ", ";
    AppendCount(out, counts.stations, "station", "stations");
    out += ", ";
    AppendCount(out, counts.observations, "observation", "observations");
    out += ", ";
    AppendCount(out, counts.withoutRecord, "without a record", "without a record");
    out += ", ";
    AppendCount(out, counts.refused, "refused value", "refused values");
    out += ", ";
    AppendCount(out, counts.errors, "error", "errors");
}

}  // namespace

std::string Location(std::string_view file, std::optional<int> line) {
    std::string location;
    AppendLocation(location, file, line);
    return location;
}

void Diagnostics::ModuleError(std::string_view file, std::optional<int> line,
                              std::string_view message) {
    trouble_ = true;
    ++errorsSaid_;
    if (listener_ && !file.empty())
        listener_->LineProblem(DiagnosticsListener::Problem::Error, file, line, message,
                               std::nullopt);
    line_.clear();
    AppendLocation(line_, file, line);
    line_ += ": error: ";
    line_ += message;
    Print();
}

// Quoted and escaped as JSON, so that control characters and edge spaces show.
void Diagnostics::Refused(std::string_view file, std::optional<int> line,
                          std::string_view converter, int kind, std::string_view text,
                          const std::optional<ValueSource>& source) {
    trouble_ = true;
    line_.clear();
    AppendLocation(line_, file, line);
    line_ += ": refused: ";
    if (source) {
        line_ += FieldFile::OperationName(source->operation);
        line_ += ' ';
        AppendJsonString(line_, source->field);
        line_ += " (";
    }
    line_ += converter;
    line_ += " kind ";
    AppendWhole(line_, kind);
    line_ += ' ';
    AppendJsonString(line_, text);
    if (source) line_ += ')';
    if (listener_) {
        const std::size_t said = line_.find(": refused: ");
        listener_->LineProblem(
            DiagnosticsListener::Problem::Refused, file, line,
            std::string_view(line_).substr(said + 2),
            source ? std::optional<std::string_view>(source->field) : std::nullopt);
    }
    Print();
}

void Diagnostics::NoRecord(std::string_view file, int line, std::string_view why) {
    likeRecord_ = true;
    line_.clear();
    AppendLocation(line_, file, line);
    line_ += ": no record: ";
    line_ += why;
    if (listener_)
        listener_->LineProblem(DiagnosticsListener::Problem::NoRecord, file, line,
                               std::string_view(line_).substr(line_.find(": no record: ") + 2),
                               std::nullopt);
    Print();
}

void Diagnostics::MoreWithoutRecord(std::string_view file, int more) {
    likeRecord_ = true;
    line_.assign(file);
    line_ += ": no record: \u2026 and ";
    AppendWhole(line_, more);
    line_ += " more";
    Print();
}

void Diagnostics::LinesLikeRecords(std::string_view file, int count, int first) {
    likeRecord_ = true;
    line_.assign(file);
    line_ += ": no record: ";
    if (count == 1) {
        line_ += "line ";
        AppendWhole(line_, first);
        line_ += " looks like a record but gave none";
    } else {
        AppendWhole(line_, count);
        line_ += " lines look like records but gave none, the first at line ";
        AppendWhole(line_, first);
    }
    line_ += " (--name-all names each)";
    Print();
}

void Diagnostics::SayLineWarning(DiagnosticsListener::Problem kind, std::string_view file, int line,
                                 std::string_view message) {
    loss_ = true;
    if (listener_) listener_->LineProblem(kind, file, line, message, std::nullopt);
    line_.clear();
    AppendLocation(line_, file, line);
    line_ += ": ";
    line_ += message;
    Print();
}

void Diagnostics::FileChanged(std::string_view file) {
    trouble_ = true;
    if (listener_) listener_->Changed(file);
    FileNote(file,
             "warning: the file changed while it was read (its size, time of writing or "
             "identity); its records are as the module read them, their point numbers and the "
             "checks of their lines as the file was before");
}

void Diagnostics::FileNote(std::string_view file, std::string_view message) {
    line_.assign(file);
    line_ += ": ";
    line_ += message;
    Print();
}

void Diagnostics::Summary(std::string_view file, const FileCounts& counts) {
    ++files_;
    if (listener_) listener_->Counted(file, counts);
    total_.lines += counts.lines;
    total_.stations += counts.stations;
    total_.observations += counts.observations;
    total_.withoutRecord += counts.withoutRecord;
    total_.refused += counts.refused;
    total_.errors += counts.errors;
    if (!counts.notImported.empty()) {
        const auto found =
            std::find_if(notImported_.begin(), notImported_.end(),
                         [&](const auto& reason) { return reason.first == counts.notImported; });
        if (found != notImported_.end())
            ++found->second;
        else
            notImported_.emplace_back(counts.notImported, 1);
    }
    if (quiet_) return;
    line_.assign(file);
    line_ += ": ";
    AppendCounts(line_, counts);
    Print();
}

void Diagnostics::Total() {
    // An error said of no file's summary (a folder not listed) would leave a
    // last line that counts none.
    if (quiet_ || (files_ < 2 && errorsSaid_ == total_.errors)) return;
    line_.assign("total: ");
    AppendCount(line_, files_, "file", "files");
    int notImported = 0;
    for (const auto& reason : notImported_) notImported += reason.second;
    if (notImported > 0) {
        line_ += ", ";
        AppendWhole(line_, notImported);
        line_ += " not imported (";
        for (std::size_t i = 0; i < notImported_.size(); ++i) {
            if (i > 0) line_ += ", ";
            // The count is plain when every file not imported has one reason.
            if (notImported_.size() > 1) {
                AppendWhole(line_, notImported_[i].second);
                line_ += ' ';
            }
            line_ += notImported_[i].first;
        }
        line_ += ')';
    }
    line_ += ", ";
    FileCounts said = total_;
    said.errors = errorsSaid_;
    AppendCounts(line_, said);
    Print();
}

void Diagnostics::PathNote(std::string_view path, std::string_view message) {
    line_.assign(path);
    line_ += ": ";
    line_ += message;
    Print();
}

void Diagnostics::ProgramMessage(std::string_view message) {
    line_.assign("vr08-import: ");
    line_ += message;
    const bool silent = std::exchange(silent_, false);
    Print();
    silent_ = silent;
}

// The whole line is made visible, not each text from outside that went into
// it: the program's own words hold no control character, so only those texts
// change, and no message can forget one.
void Diagnostics::Print() {
    if (silent_) return;
    progress_.Clear();
    printed_.clear();
    AppendVisible(printed_, line_);
    printed_ += '\n';
    out_.write(printed_.data(), static_cast<std::streamsize>(printed_.size()));
}

}  // namespace ReferenceHost
