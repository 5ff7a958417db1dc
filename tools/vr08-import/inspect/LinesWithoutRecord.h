#pragma once
// The lines of one file that gave no record, followed through the calls the
// module makes on its target (the line it is on, the records it begins):
// each such line is counted, and each that looks like a record is named with
// what the program can tell of why, up to a cap per file (or every one, when
// asked); quiet, one warning per file says how many there were.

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

    // Lines of the file so far that gave no record.
    int Count() const noexcept { return count_; }

private:
    // Line `line` (0-based) gave no record.
    void Ended(int line);
    // Names line `line` (0-based), which gave no record, if it looks like one.
    void NameIfLikeARecord(int line);

    Diagnostics& diagnostics_;
    RefusalSource& lines_;
    std::string printed_;
    int line_ = kNoLine;
    bool recordOnLine_ = false;
    int count_ = 0;
    int named_ = 0;
    int notNamed_ = 0;
    std::optional<int> firstNotNamed_;  // 1-based
};

}  // namespace ReferenceHost
