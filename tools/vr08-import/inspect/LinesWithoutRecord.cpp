#include "tools/vr08-import/inspect/LinesWithoutRecord.h"

#include <new>
#include <utility>

#include "tools/vr08-import/inspect/NoRecordLine.h"

namespace ReferenceHost {

void LinesWithoutRecord::BeginFile(const std::wstring& modulePath, const std::string& printed) {
    modulePath_ = modulePath;
    printed_ = printed;
    line_.reset();
    recordOnLine_ = false;
    count_ = named_ = notNamed_ = 0;
    firstNotNamed_.reset();
}

// The line is done with before it is looked at: should looking fail (memory
// running out on a long line), it is neither counted twice nor looked at
// again when the file ends.
void LinesWithoutRecord::OnLine(std::optional<int> line) {
    if (line == line_) return;
    const std::optional<int> ended = std::exchange(line_, line);
    const bool hadRecord = std::exchange(recordOnLine_, false);
    if (!ended || hadRecord) return;
    ++count_;
    try {
        NameIfLikeARecord(*ended);
    } catch (const std::bad_alloc&) {
        // Counted all the same; what cannot be read again cannot be named.
    }
}

void LinesWithoutRecord::NameIfLikeARecord(int line) {
    const std::wstring* text = lines_.Text(modulePath_, line);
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
    OnLine(std::nullopt);
    if (notNamed_ == 0) return;
    if (named_ > 0)
        diagnostics_.MoreWithoutRecord(printed_, notNamed_);
    else
        diagnostics_.LinesLikeRecords(printed_, notNamed_, *firstNotNamed_);
}

}  // namespace ReferenceHost
