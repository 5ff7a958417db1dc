#pragma once
// Everything for the user that is not data, on standard error: the module's
// errors, refused texts, a summary per file, the tool's own complaints, and
// the progress bar, which every message wipes first. Each message reaches
// the stream as one piece, its control characters made visible (VisibleText.h).

#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/vr08-import/output/Columns.h"
#include "tools/vr08-import/output/ProgressBar.h"
#include "tools/vr08-import/output/ValueSource.h"

namespace ReferenceHost {

struct FileCounts {
    int lines = 0;
    int stations = 0;
    int observations = 0;
    int withoutRecord = 0;  // lines that gave no record
    // Of them: blank, looking like records, and not read again (the file
    // changed, memory ran short); the rest are notes and headers.
    int blank = 0;
    int likeRecords = 0;
    int notReadAgain = 0;
    int refused = 0;
    int errors = 0;
    // For a file that gave no record because of an error: why, in a word
    // ("unreadable", "no records", "memory", ...). Empty for a file imported.
    std::string_view notImported;
};

// Told of each message as it is said, for an output that keeps them beside
// the records: the workbook's Problems sheet takes every one, the report page
// those about a line or a file. The messages are still printed unless the
// diagnostics are silenced.
class DiagnosticsListener {
public:
    // Error: the module's errors and refused texts (the exit status says
    // trouble); warning: what was lost without the module saying so; note:
    // the rest.
    enum class Severity { Error, Warning, Note };
    // What a message says of a file, for a listener that counts problems;
    // None for the rest (notes, the program's own, a path it could not use).
    enum class Problem {
        None,
        Error,     // the module's
        Refused,   // a text a converter refused
        NoRecord,  // a line that looks like a record gave none
        Warning,   // what did not reach the target as the line holds it
        Altered,   // a text the module got otherwise than the line writes it
        CodesCut,  // a code position that cuts the file's codes
        Changed,   // the file changed while it was read
        NotRead,   // reading of the line stopped at a byte after which text stands
    };
    // The views last only for the call.
    struct Message {
        std::string_view file{};    // as printed, empty for the program's own messages
        std::optional<int> line{};  // 1-based, none for the file as a whole
        Severity severity = Severity::Note;
        // What the message says after its place, before its control
        // characters are made visible.
        std::string_view text{};
        Problem problem = Problem::None;
        // Of `text`, what the problem says without the word of its kind
        // where the kind names it ("error: ").
        std::string_view said{};
        // The field at fault, trimmed, as the file holds it, where it is known.
        std::optional<std::string_view> field{};
        // NotRead: the lines cut so, this one among them (a 0x1A leaves the
        // rest of the file unread).
        int lines = 0;
        // False for what is told to the listener only, as the file's notes
        // say it in their own words.
        bool printed = true;
    };

    DiagnosticsListener() = default;
    DiagnosticsListener(const DiagnosticsListener&) = delete;
    DiagnosticsListener& operator=(const DiagnosticsListener&) = delete;
    DiagnosticsListener(DiagnosticsListener&&) = delete;
    DiagnosticsListener& operator=(DiagnosticsListener&&) = delete;
    virtual ~DiagnosticsListener() = default;

    virtual void Said(const Message& message) = 0;
    // A file's summary: counts, not a message about a line.
    virtual void Counted(std::string_view /*file*/, const FileCounts& /*counts*/) {}
};

std::string_view SeverityName(DiagnosticsListener::Severity severity);

class Diagnostics {
public:
    // `progress` shows the bar; it is off where records go to the same terminal.
    Diagnostics(std::ostream& out, bool showProgress, std::function<int()> columns = {})
        : out_(out),
          progress_(out, showProgress, std::move(columns)),
          showsProgress_(progress_.Enabled()) {}

    // From now on values are named by their columns after a column map, as
    // a surveyor named them (`refused: Hz "201°15,30\""`), without the
    // converter; else by the target operation that takes them.
    void NameValuesBy(const ColumnNames& columns);

    // A message the module reported for `file`, at `line` (1-based) if set.
    void ModuleError(std::string_view file, std::optional<int> line, std::string_view message);
    // A text one of our converters could not read, with where it came from
    // when that is known.
    void Refused(std::string_view file, std::optional<int> line, std::string_view converter,
                 int kind, std::string_view text, const std::optional<ValueSource>& source);
    // A distance of a record in millimetres, `source`, whose decimal mark
    // could as well part its thousands: the converter read it as `reading`
    // millimetres, which the record keeps as metres. A note, no loss.
    void MarkLikeThousands(std::string_view file, int line, const ValueSource& source,
                           double reading);
    // A line that looks like a record yet gave none, with what can be told of
    // why; and how many more of a file were not named.
    void NoRecord(std::string_view file, int line, std::string_view why);
    void MoreWithoutRecord(std::string_view file, int more);
    // Quiet, in place of naming them: how many lines of a file looked like
    // records yet gave none, and the first of them (1-based).
    void LinesLikeRecords(std::string_view file, int count, int first);
    // Something of line `line` (1-based) that did not reach the target as the
    // file holds it, though the module passed it over without a word.
    void LineWarning(std::string_view file, int line, std::string_view message) {
        SayLineWarning(DiagnosticsListener::Problem::Warning, file, line, message);
    }
    // A line warning about a text the module got otherwise than the line
    // writes it (characters it got as "?", a code it did not take there).
    void LineAltered(std::string_view file, int line, std::string_view message) {
        SayLineWarning(DiagnosticsListener::Problem::Altered, file, line, message);
    }
    // What the program found in a file that the module reads otherwise than
    // its user would expect.
    void FileNote(std::string_view file, std::string_view message);
    // A byte at which reading stopped with text after it: said to the
    // listener only, as the file's notes say it in their own words.
    void NotRead(std::string_view file, int line, int lines, std::string_view message) {
        if (listener_)
            listener_->Said({.file = file,
                             .line = line,
                             .severity = DiagnosticsListener::Severity::Warning,
                             .text = message,
                             .problem = DiagnosticsListener::Problem::NotRead,
                             .said = message,
                             .lines = lines,
                             .printed = false});
    }
    // The file is not the one the program looked at before the module read
    // it: its records stand as the module delivered them, with nothing of the
    // new bytes beside them. Trouble, as the records may mix two files.
    void FileChanged(std::string_view file);
    // A note, where something of the file did not reach the target as the
    // file holds it: counted as a loss, as a line warning is.
    void FileWarning(std::string_view file, std::string_view message) {
        loss_ = true;
        FileMessage(file, message, DiagnosticsListener::Severity::Warning,
                    DiagnosticsListener::Problem::CodesCut);
    }
    // A loss that a message said already, once for many.
    void CountLoss() noexcept { loss_ = true; }
    void Summary(std::string_view file, const FileCounts& counts);
    // The sums of the summaries, with how many files were not imported and
    // why, and every error said: when there was more than one file, or an
    // error no file's summary counts.
    void Total();
    // From now on only what went wrong is said: no summaries, no total, no
    // progress bar.
    void BeQuiet() noexcept {
        quiet_ = true;
        showsProgress_ = false;
    }
    bool Quiet() const noexcept { return quiet_; }
    // Every line that looks like a record yet gave none is named, quiet or
    // not, with no cap per file.
    void NameEveryLine() noexcept { nameEvery_ = true; }
    bool NamesEveryLine() const noexcept { return nameEvery_; }
    // From now on nothing is printed but the program's own messages and the
    // paths it could not use: what is said of the files goes to the listener.
    void BeSilent() noexcept {
        BeQuiet();
        silent_ = true;
    }
    // Tells `listener` of every message from now on, until another is given
    // (nullptr for none). Listening sets and unsets it for a scope.
    void Listen(DiagnosticsListener* listener) noexcept { listener_ = listener; }
    class Listening {
    public:
        Listening(Diagnostics& diagnostics, DiagnosticsListener* listener) noexcept
            : diagnostics_(diagnostics) {
            diagnostics_.Listen(listener);
        }
        Listening(const Listening&) = delete;
        Listening& operator=(const Listening&) = delete;
        Listening(Listening&&) = delete;
        Listening& operator=(Listening&&) = delete;
        ~Listening() { diagnostics_.Listen(nullptr); }

    private:
        Diagnostics& diagnostics_;
    };
    // A path given to the program that it could not use.
    // It is told as no problem of a file.
    void PathError(std::string_view path, std::string_view message) {
        const bool silent = std::exchange(silent_, false);
        Error(path, std::nullopt, message, DiagnosticsListener::Problem::None);
        silent_ = silent;
    }
    // Something the user should know of a path, which is no error.
    void PathNote(std::string_view path, std::string_view message);
    // What the program itself has to say, not tied to a line of a file: its
    // own trouble, a warning, or a notice such as the code page it reads in.
    void ProgramMessage(std::string_view message);
    // Whether Progress draws anything: a caller that asks first spares
    // itself the making of its arguments where no bar is shown.
    bool ShowsProgress() const noexcept { return showsProgress_; }
    void Progress(const std::string& file, float percent) {
        if (!quiet_) progress_.Show(file, percent);
    }
    // The module is about to read `file` whole, which takes long enough to show.
    void Reading(const std::string& file) {
        if (!quiet_) progress_.ShowReading(file);
    }

    // Whether a module error or a refused text has been reported.
    bool AnyTrouble() const noexcept { return trouble_; }
    // Whether anything of a file was lost without the module saying so: a
    // line that looks like a record gave none, or a line or file warning was
    // given.
    bool AnyLoss() const noexcept { return likeRecord_ || loss_; }

private:
    void Error(std::string_view file, std::optional<int> line, std::string_view message,
               DiagnosticsListener::Problem problem);
    void FileMessage(std::string_view file, std::string_view message,
                     DiagnosticsListener::Severity severity,
                     DiagnosticsListener::Problem problem = DiagnosticsListener::Problem::None);
    // Prints the message made in line_, telling the listener of it first:
    // `message.text` and `message.said` are to be its text from `from` and
    // `saidFrom`, after its place.
    void Print(DiagnosticsListener::Message message, std::size_t from,
               std::size_t saidFrom = std::string::npos);
    void AppendValueName(FieldFile::Operation operation);
    void Print();

    std::ostream& out_;
    ProgressBar progress_;
    bool trouble_ = false;
    bool likeRecord_ = false;
    bool loss_ = false;
    bool quiet_ = false;
    bool showsProgress_;  // not quiet, and the bar is drawn
    bool nameEvery_ = false;
    bool silent_ = false;
    void SayLineWarning(DiagnosticsListener::Problem kind, std::string_view file, int line,
                        std::string_view message);
    DiagnosticsListener* listener_ = nullptr;
    int files_ = 0;
    FileCounts total_;
    int errorsSaid_ = 0;
    // Each reason a file was not imported, in the order first met, and how
    // many files it held back.
    std::vector<std::pair<std::string_view, int>> notImported_;
    // The value columns' names after a column map, if one was given.
    std::optional<std::array<std::string, FieldFile::kOperationCount>> valueNames_;
    std::string line_;     // the message being made
    std::string printed_;  // and as it is printed
};

// "file:line" or "file".
std::string Location(std::string_view file, std::optional<int> line);

// A text from outside, in UTF-8, as a message quotes it: in double quotes and
// escaped as JSON, so that control characters and edge spaces show. Every
// message that names a field or a text of a file quotes it so, whichever room
// words the message.
void AppendQuoted(std::string& out, std::string_view text);
std::string Quoted(std::string_view text);
std::string Quoted(std::wstring_view text);

}  // namespace ReferenceHost
