#pragma once
// Whether a file's codes look cut: an instrument that writes its codes from
// another position than the module's leaves, in most records, a letter or a
// digit just before the module's position, and the code's first characters
// behind it after a run of blanks. Judged once a file, on its first records
// with a code, so that a large file is not read again for it.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "tools/vr08-import/inspect/RefusalSource.h"

namespace ReferenceHost {

// What the records looked at show of one file's code position (1-based, in
// the attribute field as the module trims it).
class CodePositionTally {
public:
    // How many records with a code are looked at in each file.
    static constexpr int kRecordsLooked = 100;

    explicit CodePositionTally(int position) : position_(position) {}

    // The trimmed attribute field of a record that came with a code.
    void Add(std::wstring_view field);
    bool Full() const noexcept { return looked_ >= kRecordsLooked; }
    // The warning, without the file's name; none when the codes look whole.
    std::optional<std::string> Warning() const;

private:
    int position_;
    int looked_ = 0;   // records whose field reaches the position
    int letters_ = 0;  // of them, a letter before the position
    int digits_ = 0;   // or a digit
    // Where the code's word starts, after a run of blanks, for each cut code.
    std::map<int, int> starts_;
};

class CodePositionCheck {
public:
    explicit CodePositionCheck(RefusalSource& lines) : lines_(lines) {}

    // The module counts codes from `position` (1-based); unknown, or the
    // first position, which has nothing before it, nothing is looked at.
    void CodeStartsAt(std::optional<int> position) noexcept {
        position_ = position && *position >= 2 ? position : std::nullopt;
    }
    void BeginFile() {
        if (position_) tally_.emplace(*position_);
    }
    // Whether the record that came with a code is still to be looked at.
    bool Wants() const noexcept { return tally_ && !tally_->Full(); }
    // The record on line `line` (0-based) came with a code.
    void Look(int line);
    // The warning for the file just ended, if its codes look cut.
    std::optional<std::string> EndFile();

private:
    RefusalSource& lines_;
    std::optional<int> position_;
    std::optional<CodePositionTally> tally_;
};

}  // namespace ReferenceHost
