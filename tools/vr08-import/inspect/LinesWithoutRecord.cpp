#include "tools/vr08-import/inspect/LinesWithoutRecord.h"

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

void LinesWithoutRecord::OnLine(std::optional<int> line) {
    if (line == line_) return;
    EndLine();
    line_ = line;
    recordOnLine_ = false;
}

void LinesWithoutRecord::EndLine() {
    if (!line_ || recordOnLine_) return;
    ++count_;
    const std::wstring* text = lines_.Text(modulePath_, *line_);
    if (!text) return;
    const std::optional<std::string> why = WhyNoRecord(*text);
    if (!why) return;
    // Quiet, the file gets one warning for them all unless every line was
    // asked for.
    const bool nameEvery = diagnostics_.NamesEveryLine();
    if (nameEvery || (!diagnostics_.Quiet() && named_ < kNamedPerFile)) {
        ++named_;
        diagnostics_.NoRecord(printed_, *line_ + 1, *why);
    } else {
        if (!firstNotNamed_) firstNotNamed_ = *line_ + 1;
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
