#include "tools/vr08-import/inspect/LinesWithoutRecord.h"

#include <algorithm>
#include <new>
#include <utility>

#include "platform/WhiteSpace.h"
#include "tools/vr08-import/inspect/NoRecordLine.h"

namespace ReferenceHost {

void LinesWithoutRecord::BeginFile(const std::string& printed) {
    printed_ = printed;
    line_ = kNoLine;
    recordOnLine_ = false;
    count_ = blank_ = notReadAgain_ = named_ = notNamed_ = 0;
    firstNotNamed_.reset();
}

// OnLine is done with the line before it is looked at: should looking fail
// (memory running out on a long line), it is neither counted twice nor
// looked at again when the file ends.
void LinesWithoutRecord::Ended(int line) {
    ++count_;
    std::optional<std::string> why;
    Look look = Look::NotReadAgain;
    try {
        look = LookAt(line, why);
    } catch (const std::bad_alloc&) {
        // Counted all the same; what cannot be read again cannot be told.
    }
    switch (look) {
        case Look::NotReadAgain:
            ++notReadAgain_;
            return;
        case Look::Blank:
            ++blank_;
            return;
        case Look::NoteOrHeader:
            return;
        case Look::LikeRecord:
            break;
    }
    try {
        Name(line, *why);
    } catch (const std::bad_alloc&) {
        // Counted as like a record; the message could not be made.
    }
}

LinesWithoutRecord::Look LinesWithoutRecord::LookAt(int line, std::optional<std::string>& why) {
    const std::wstring* text = lines_.Text(line);
    if (!text) return Look::NotReadAgain;
    if (std::all_of(text->begin(), text->end(), Platform::IsSpace)) return Look::Blank;
    why = WhyNoRecord(*text, lines_.EndsUnended(line));
    return why ? Look::LikeRecord : Look::NoteOrHeader;
}

void LinesWithoutRecord::Name(int line, const std::string& why) {
    // Quiet, the file gets one warning for them all unless every line was
    // asked for.
    const bool nameEvery = diagnostics_.NamesEveryLine();
    if (nameEvery || (!diagnostics_.Quiet() && named_ < kNamedPerFile)) {
        ++named_;
        diagnostics_.NoRecord(printed_, line + 1, why);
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
