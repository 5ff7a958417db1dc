#pragma once
// The lines of one file that gave no record, followed through the calls the
// module makes on its target (the line it is on, the records it begins):
// each such line is counted as blank, a note or header, or a line that looks
// like a record, and each of the last is named with what the program can
// tell of why, up to a cap per file (or every one, when asked); quiet, one
// warning per file says how many there were.

#include <optional>
#include <string>
#include <utility>

#include "tools/vr08-import/inspect/RefusalSource.h"
#include "tools/vr08-import/output/Diagnostics.h"

namespace ReferenceHost {

class LinesWithoutRecord {
public:
    // Lines named per file; the rest are counted in one message.
    static constexpr int kNamedPerFile = 10;

    // `lines` reads the file's lines again.
    LinesWithoutRecord(Diagnostics& diagnostics, RefusalSource& lines)
        : diagnostics_(diagnostics), lines_(lines) {}

    // A file printed as `printed` begins; `lines` reads it.
    void BeginFile(const std::string& printed);
    // The module is on line `line` (0-based) now, or on none (kNoLine).
    // Called for every line: one that gave a record, nearly every one, costs
    // no call.
    static constexpr int kNoLine = -1;
    void OnLine(int line) {
        if (line == line_) return;
        const int ended = std::exchange(line_, line);
        if (std::exchange(recordOnLine_, false) || ended == kNoLine) return;
        Ended(ended);
    }
    // A record began on the current line.
    void OnRecord() noexcept { recordOnLine_ = true; }
    // The module gave up on the current line (memory ran out while it cut
    // it): that line gave no record for want of memory, not for its text.
    void GiveUpLine() noexcept {
        line_ = kNoLine;
        recordOnLine_ = false;
    }
    // After the file's last line: says how many more looked like records.
    void EndFile();

    // Lines of the file so far that gave no record, and of them those
    // blank, those that look like records, and those that could not be read
    // again (the file changed, memory ran short), which are neither; the
    // rest are notes and headers.
    int Count() const noexcept { return count_; }
    int Blank() const noexcept { return blank_; }
    int LikeRecords() const noexcept { return named_ + notNamed_; }
    int NotReadAgain() const noexcept { return notReadAgain_; }

private:
    // What a line that gave no record holds.
    enum class Look { NotReadAgain, Blank, NoteOrHeader, LikeRecord };

    // Line `line` (0-based) gave no record.
    void Ended(int line);
    // What line `line` (0-based) holds, and why it gave no record where it
    // looks like one. May throw std::bad_alloc.
    Look LookAt(int line, std::optional<std::string>& why);
    // Names line `line` (0-based), which looks like a record, as `why` says.
    void Name(int line, const std::string& why);

    Diagnostics& diagnostics_;
    RefusalSource& lines_;
    std::string printed_;
    int line_ = kNoLine;
    bool recordOnLine_ = false;
    int count_ = 0;
    int blank_ = 0;
    int notReadAgain_ = 0;
    int named_ = 0;
    int notNamed_ = 0;
    std::optional<int> firstNotNamed_;  // 1-based
};

}  // namespace ReferenceHost
