#include "tools/vr08-import/inspect/LinesWithoutRecord.h"

#include <new>
#include <utility>

#include "tools/vr08-import/inspect/NoRecordLine.h"

namespace ReferenceHost {

void LinesWithoutRecord::BeginFile(const std::string& printed) {
    printed_ = printed;
    line_ = kNoLine;
    recordOnLine_ = false;
    count_ = named_ = notNamed_ = 0;
    firstNotNamed_.reset();
}

// OnLine is done with the line before it is looked at: should looking fail (memory
// running out on a long line), it is neither counted twice nor looked at
// again when the file ends.
void LinesWithoutRecord::Ended(int line) {
    ++count_;
    try {
        NameIfLikeARecord(line);
    } catch (const std::bad_alloc&) {
        // Counted all the same; what cannot be read again cannot be named.
    }
}

void LinesWithoutRecord::NameIfLikeARecord(int line) {
    const std::wstring* text = lines_.Text(line);
    if (!text) return;
    const std::optional<std::string> why = WhyNoRecord(*text);
    if (!why) return;
    // Quiet, the file gets one warning for them all unless every line was
    // asked for.
    const bool nameEvery = diagnostics_.NamesEveryLine();
    if (nameEvery || (!diagnostics_.Quiet() && named_ < kNamedPerFile)) {
        ++named_;
        diagnostics_.NoRecord(printed_, line + 1, *why);
    } else {
        if (!firstNotNamed_) firstNotNamed_ = line + 1;
        ++notNamed_;
    }
}

void LinesWithoutRecord::EndFile() {
    OnLine(kNoLine);
    if (notNamed_ == 0) return;
    if (named_ > 0)
        diagnostics_.MoreWithoutRecord(printed_, notNamed_);
    else
        diagnostics_.LinesLikeRecords(printed_, notNamed_, *firstNotNamed_);
}

}  // namespace ReferenceHost
