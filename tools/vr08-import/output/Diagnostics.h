#pragma once
// Everything for the user that is not data, on standard error: the module's
// errors, refused texts, a summary per file, the tool's own complaints, and
// the progress bar, which every message wipes first. Each message reaches
// the stream as one piece, its control characters made visible (VisibleText.h).

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/vr08-import/output/ProgressBar.h"
#include "tools/vr08-import/output/ValueSource.h"

namespace ReferenceHost {

struct FileCounts {
    int lines = 0;
    int stations = 0;
    int observations = 0;
    int withoutRecord = 0;  // lines that gave no record
    int refused = 0;
    int errors = 0;
    // For a file that gave no record because of an error: why, in a word
    // ("unreadable", "no records", "memory", ...). Empty for a file imported.
    std::string_view notImported;
};

// Told of each message about a file as it is said, for a caller that keeps
// them beside the records (the report page); the messages are still printed
// unless the diagnostics are silenced.
class DiagnosticsListener {
public:
    virtual ~DiagnosticsListener() = default;
    enum class Problem {
        Error,     // the module's
        Refused,   // a text a converter refused
        NoRecord,  // a line that looks like a record gave none
        Warning,   // what did not reach the target as the line holds it
        Altered,   // a text the module got otherwise than the line writes it
    };
    // Something wrong with line `line` (1-based) of `file`, or with the file
    // as a whole when none; `field` is the field at fault, trimmed, as the
    // file holds it, where it is known.
    virtual void LineProblem(Problem kind, std::string_view file, std::optional<int> line,
                             std::string_view message, std::optional<std::string_view> field) = 0;
    // A code position that cuts the file's codes (the only file warning).
    virtual void CodesCut(std::string_view file, std::string_view message) = 0;
    virtual void Changed(std::string_view file) = 0;
    // Reading of line `line` stopped at a byte after which text stands, on
    // `lines` lines in all (a 0x1A leaves the rest of the file unread).
    virtual void NotRead(std::string_view file, int line, int lines, std::string_view message) = 0;
    virtual void Counted(std::string_view file, const FileCounts& counts) = 0;
};

class Diagnostics {
public:
    // `progress` shows the bar; it is off where records go to the same terminal.
    Diagnostics(std::ostream& out, bool showProgress, std::function<int()> columns = {})
        : out_(out),
          progress_(out, showProgress, std::move(columns)),
          showsProgress_(progress_.Enabled()) {}

    // A message the module reported for `file`, at `line` (1-based) if set.
    void ModuleError(std::string_view file, std::optional<int> line, std::string_view message);
    // A text one of our converters could not read, with where it came from
    // when that is known.
    void Refused(std::string_view file, std::optional<int> line, std::string_view converter,
                 int kind, std::string_view text, const std::optional<ValueSource>& source);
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
        if (listener_) listener_->NotRead(file, line, lines, message);
    }
    // The file is not the one the program looked at before the module read
    // it: its records stand as the module delivered them, with nothing of the
    // new bytes beside them. Trouble, as the records may mix two files.
    void FileChanged(std::string_view file);
    // A note, where something of the file did not reach the target as the
    // file holds it: counted as a loss, as a line warning is.
    void FileWarning(std::string_view file, std::string_view message) {
        loss_ = true;
        if (listener_) listener_->CodesCut(file, message);
        FileNote(file, message);
    }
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
    // Each message about a file is told to `listener` too, which outlives
    // this or is unset first.
    void Listen(DiagnosticsListener* listener) noexcept { listener_ = listener; }
    // From now on nothing is printed but the program's own messages and the
    // paths it could not use: what is said of the files goes to the listener.
    void BeSilent() noexcept {
        BeQuiet();
        silent_ = true;
    }
    // A path given to the program that it could not use.
    void PathError(std::string_view path, std::string_view message) {
        const bool silent = std::exchange(silent_, false);
        DiagnosticsListener* const listener = std::exchange(listener_, nullptr);
        ModuleError(path, std::nullopt, message);
        silent_ = silent;
        listener_ = listener;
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
    std::string line_;     // the message being made
    std::string printed_;  // and as it is printed
};

// "file:line" or "file".
std::string Location(std::string_view file, std::optional<int> line);

}  // namespace ReferenceHost
