/*
 * Words everything the program tells its user, apart from the data, and sends it to the listener
 * and to the stream. A message is built in the one reused buffer line_, its place first and its
 * words after, and then handed to Print, which tells the listener before it writes. On the way the
 * message methods set the flags that AnyTrouble and AnyLoss report. Summary adds a file's counts
 * to running sums that Total prints, so Total belongs after the last Summary. Being quiet drops
 * those counts from the stream, while being silent drops the file messages too but still tells the
 * listener.
 */
#include "tools/vr08-import/output/Diagnostics.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/Utf8.h"
#include "tools/vr08-import/module/VisibleText.h"
#include "tools/vr08-import/output/JsonNumber.h"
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

// Only a count of exactly 1 takes the singular, so zero reads "0 lines".
void AppendCount(std::string& out, int count, std::string_view one, std::string_view many) {
    AppendWhole(out, count);
    out += ' ';
    out += count == 1 ? one : many;
}

// What the lines without a record were, so that a reader sees at once
// whether any of them was meant as a record: "7 notes or headers, 2 that look
// like records". Nothing where none was read again.
void AppendWithoutRecord(std::string& out, const FileCounts& counts) {
    // Both forms are the same, as these words do not change with the number.
    AppendCount(out, counts.withoutRecord, "without a record", "without a record");
    // This also holds when both are 0, so a file whose lines all gave records ends at "0 without a
    // record", with no breakdown.
    if (counts.notReadAgain == counts.withoutRecord) return;
    // The notes are what remains: of 12 lines without a record, 3 blank, 2 like records and 1 not
    // read again leave 6. The three counts must not overlap, or a line is subtracted twice and the
    // remainder comes out too small.
    const int notes =
        counts.withoutRecord - counts.blank - counts.likeRecords - counts.notReadAgain;
    // The colon goes before the first part that is printed, whichever it is, and each later one
    // gets a comma. Parts that count zero print nothing and leave the separator as it was.
    const char* separator = ": ";
    const auto part = [&](int count, std::string_view one, std::string_view many) {
        if (count == 0) return;
        out += separator;
        AppendCount(out, count, one, many);
        separator = ", ";
    };
    part(notes, "note or header", "notes or headers");
    part(counts.blank, "blank", "blank");
    part(counts.likeRecords, "that looks like a record", "that look like records");
    part(counts.notReadAgain, "not read again", "not read again");
}

void AppendCounts(std::string& out, const FileCounts& counts) {
    AppendCount(out, counts.lines, "line", "lines");
    out += ", ";
    AppendCount(out, counts.stations, "station", "stations");
    out += ", ";
    AppendCount(out, counts.observations, "observation", "observations");
    out += ", ";
    AppendWithoutRecord(out, counts);
    out += ", ";
    AppendCount(out, counts.refused, "refused value", "refused values");
    out += ", ";
    AppendCount(out, counts.errors, "error", "errors");
}

}  // namespace

std::string_view SeverityName(DiagnosticsListener::Severity severity) {
    switch (severity) {
        case DiagnosticsListener::Severity::Error:
            return "error";
        case DiagnosticsListener::Severity::Warning:
            return "warning";
        case DiagnosticsListener::Severity::Note:
            // A note leaves the switch for the return below, which also ends the function for a
            // value outside the enumeration.
            break;
    }
    return "note";
}

void AppendQuoted(std::string& out, std::string_view text) { AppendJsonString(out, text); }

std::string Quoted(std::string_view text) {
    std::string quoted;
    AppendQuoted(quoted, text);
    return quoted;
}

std::string Quoted(std::wstring_view text) { return Quoted(Platform::ToUtf8(std::wstring(text))); }

std::string Location(std::string_view file, std::optional<int> line) {
    std::string location;
    AppendLocation(location, file, line);
    return location;
}

void Diagnostics::ModuleError(std::string_view file, std::optional<int> line,
                              std::string_view message) {
    // Without a file the error is no file's problem, so a listener that counts problems by kind
    // gets None. It is still trouble and still counted as an error said.
    Error(file, line, message,
          file.empty() ? DiagnosticsListener::Problem::None : DiagnosticsListener::Problem::Error);
}

// The listener gets two cuts of the same line: of "a.txt:12: error: no data", the text is "error:
// no data" and what is said is "no data". PathError comes through here too, so errorsSaid_ can
// exceed the errors that the summaries add up to, which Total checks.
void Diagnostics::Error(std::string_view file, std::optional<int> line, std::string_view message,
                        DiagnosticsListener::Problem problem) {
    trouble_ = true;
    ++errorsSaid_;
    line_.clear();
    AppendLocation(line_, file, line);
    line_ += ": ";
    // Kept as an offset, not a view, because line_ may move in memory as more is appended.
    const std::size_t from = line_.size();
    line_ += "error: ";
    const std::size_t saidFrom = line_.size();
    line_ += message;
    Print({.file = file,
           .line = line,
           .severity = DiagnosticsListener::Severity::Error,
           .problem = problem},
          from, saidFrom);
}

// The names are copied, so the column map need not outlive this call. They are filled in the order
// of OperationAt but looked up by the operation's own value in AppendValueName, so those two
// orders must agree.
void Diagnostics::NameValuesBy(const ColumnNames& columns) {
    valueNames_.emplace();
    for (std::size_t i = 0; i < FieldFile::kOperationCount; ++i)
        (*valueNames_)[i] = columns.names[ValueColumn(FieldFile::OperationAt(i))];
}

void Diagnostics::AppendValueName(FieldFile::Operation operation) {
    if (valueNames_)
        line_ += (*valueNames_)[static_cast<std::size_t>(operation)];
    else
        line_ += FieldFile::OperationName(operation);
}

// Quoted, so that control characters and edge spaces show.
void Diagnostics::Refused(std::string_view file, std::optional<int> line,
                          std::string_view converter, int kind, std::string_view text,
                          const std::optional<ValueSource>& source) {
    // Trouble, but not counted in errorsSaid_: refused values have their own count in the
    // summaries.
    trouble_ = true;
    line_.clear();
    AppendLocation(line_, file, line);
    line_ += ": ";
    const std::size_t from = line_.size();
    line_ += "refused: ";
    // There are three wordings. With a source and a column map: the column's name and the field.
    // With a source alone: the operation's name and the field, then the converter, its kind and
    // the text it got in parentheses. Without a source: only the converter's part, with no
    // parentheses, even if a column map was given.
    if (source && valueNames_) {
        // The converter's side is for the one who reads the records by
        // operation; the column map's reader knows the field.
        AppendValueName(source->operation);
        line_ += ' ';
        AppendQuoted(line_, source->field);
    } else {
        if (source) {
            line_ += FieldFile::OperationName(source->operation);
            line_ += ' ';
            AppendQuoted(line_, source->field);
            line_ += " (";
        }
        line_ += converter;
        line_ += " kind ";
        AppendWhole(line_, kind);
        line_ += ' ';
        AppendQuoted(line_, text);
        if (source) line_ += ')';
    }
    Print({.file = file,
           .line = line,
           .severity = DiagnosticsListener::Severity::Error,
           .problem = DiagnosticsListener::Problem::Refused,
           .field = source ? std::optional<std::string_view>(source->field) : std::nullopt},
          from);
}

void Diagnostics::MarkLikeThousands(std::string_view file, int line, const ValueSource& source,
                                    double reading) {
    // A line that changed since the module read it may hold another text.
    const std::size_t mark = source.field.find_last_of(".,");
    // Without a mark there is nothing to ask about, and the position is used below to cut the
    // field in two.
    if (mark == std::string::npos) return;
    line_.clear();
    AppendLocation(line_, file, line);
    line_ += ": ";
    const std::size_t from = line_.size();
    AppendValueName(source.operation);
    line_ += ' ';
    AppendQuoted(line_, source.field);
    line_ += " is read as ";
    char number[kJsonNumberBound];
    // to_chars writes no terminating zero, so the end it returns bounds what is appended. It gives
    // the shortest digits that read back as the same number.
    line_.append(number, std::to_chars(number, number + sizeof number, reading).ptr);
    line_ += " mm; if the ";
    line_ += source.field[mark] == ',' ? "comma" : "point";
    // The field is joined again without its last mark: "12.345", read as 12.345, gives the advice
    // to write 12345.
    line_ += " parts thousands, write ";
    line_ += std::string_view(source.field).substr(0, mark);
    line_ += std::string_view(source.field).substr(mark + 1);
    Print({.file = file, .line = line, .severity = DiagnosticsListener::Severity::Note}, from);
}

void Diagnostics::NoRecord(std::string_view file, int line, std::string_view why) {
    // Counts as a loss through AnyLoss but not as trouble, as the module reported no error here.
    likeRecord_ = true;
    line_.clear();
    AppendLocation(line_, file, line);
    line_ += ": ";
    const std::size_t from = line_.size();
    line_ += "no record: ";
    line_ += why;
    Print({.file = file,
           .line = line,
           .severity = DiagnosticsListener::Severity::Warning,
           .problem = DiagnosticsListener::Problem::NoRecord},
          from);
}

void Diagnostics::MoreWithoutRecord(std::string_view file, int more) {
    likeRecord_ = true;
    line_.assign(file);
    line_ += ": no record: \u2026 and ";
    AppendWhole(line_, more);
    line_ += " more";
    // The offset skips the file's name and the ": " after it. The problem stays None, since the
    // message stands for several lines and names none of them.
    Print({.file = file, .severity = DiagnosticsListener::Severity::Warning}, file.size() + 2);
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
    Print({.file = file, .severity = DiagnosticsListener::Severity::Warning}, file.size() + 2);
}

void Diagnostics::SayLineWarning(DiagnosticsListener::Problem kind, std::string_view file, int line,
                                 std::string_view message) {
    // Set here so that LineWarning and LineAltered both count as a loss; they differ only in the
    // kind they pass.
    loss_ = true;
    line_.clear();
    AppendLocation(line_, file, line);
    line_ += ": ";
    const std::size_t from = line_.size();
    line_ += message;
    Print({.file = file,
           .line = line,
           .severity = DiagnosticsListener::Severity::Warning,
           .problem = kind},
          from);
}

void Diagnostics::FileChanged(std::string_view file) {
    // Trouble rather than loss, although its severity is a warning. FileMessage adds no word for
    // the severity, so the text brings its own "warning: ".
    trouble_ = true;
    FileMessage(file,
                "warning: the file changed while it was read (its size, time of writing or "
                "identity); its records are as the module read them, their point numbers and the "
                "checks of their lines as the file was before",
                DiagnosticsListener::Severity::Warning, DiagnosticsListener::Problem::Changed);
}

void Diagnostics::FileNote(std::string_view file, std::string_view message) {
    FileMessage(file, message, DiagnosticsListener::Severity::Note);
}

// Sets no flag itself: a caller whose message means trouble or loss has to set that first.
void Diagnostics::FileMessage(std::string_view file, std::string_view message,
                              DiagnosticsListener::Severity severity,
                              DiagnosticsListener::Problem problem) {
    line_.assign(file);
    line_ += ": ";
    line_ += message;
    Print({.file = file, .severity = severity, .problem = problem}, file.size() + 2);
}

void Diagnostics::Summary(std::string_view file, const FileCounts& counts) {
    ++files_;
    // The listener and the sums get the counts before the check for quiet, so both are complete
    // even when nothing is printed.
    if (listener_) listener_->Counted(file, counts);
    total_.lines += counts.lines;
    total_.stations += counts.stations;
    total_.observations += counts.observations;
    total_.withoutRecord += counts.withoutRecord;
    total_.blank += counts.blank;
    total_.likeRecords += counts.likeRecords;
    total_.notReadAgain += counts.notReadAgain;
    total_.refused += counts.refused;
    total_.errors += counts.errors;
    if (!counts.notImported.empty()) {
        // Reasons are compared by their text and kept in the order first met. Only a view of each
        // is stored, so its characters must live until Total has run.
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
    // For two files unreadable and one short of memory among five, the line starts "total: 5
    // files, 3 not imported (2 unreadable, 1 memory)".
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
    // A copy, so that the sums stay as the summaries gave them while the line shows every error
    // said, including those of paths.
    FileCounts said = total_;
    said.errors = errorsSaid_;
    AppendCounts(line_, said);
    Print();
}

void Diagnostics::PathNote(std::string_view path, std::string_view message) {
    // Unlike PathError this does not lift the silence, so when silent only the listener hears of
    // it.
    FileMessage(path, message, DiagnosticsListener::Severity::Note);
}

void Diagnostics::ProgramMessage(std::string_view message) {
    constexpr std::string_view kProgram = "vr08-import: ";
    line_.assign(kProgram);
    line_ += message;
    // The silence is lifted for this one message and put back after it is printed.
    const bool silent = std::exchange(silent_, false);
    // The program's warnings (a file in UTF-8 read in the code page, a locale
    // that chooses none) say so in their first word.
    const bool warning = message.starts_with("warning: ");
    Print({.severity = warning ? DiagnosticsListener::Severity::Warning
                               : DiagnosticsListener::Severity::Note},
          kProgram.size());
    silent_ = silent;
}

void Diagnostics::Print(DiagnosticsListener::Message message, std::size_t from,
                        std::size_t saidFrom) {
    // The listener is told even when silent, as that check comes later. Its views point into
    // line_, so it must not cause another message from within Said: that would overwrite the line
    // still to be printed.
    if (listener_) {
        message.text = std::string_view(line_).substr(from);
        // Without an offset of its own, what is said is the whole text.
        message.said =
            std::string_view(line_).substr(saidFrom == std::string::npos ? from : saidFrom);
        listener_->Said(message);
    }
    Print();
}

// The whole line is made visible, not each text from outside that went into
// it: the program's own words hold no control character, so only those texts
// change, and no message can forget one.
void Diagnostics::Print() {
    if (silent_) return;
    // The bar is wiped before the write, or the message would land on the bar's line.
    progress_.Clear();
    printed_.clear();
    AppendVisible(printed_, line_);
    // Added after the text was made visible, so that the line's own end stays a real line break.
    printed_ += '\n';
    out_.write(printed_.data(), static_cast<std::streamsize>(printed_.size()));
}

}  // namespace ReferenceHost
