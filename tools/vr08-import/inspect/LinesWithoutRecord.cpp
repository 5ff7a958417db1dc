#include "tools/vr08-import/inspect/LinesWithoutRecord.h"

#include "tools/vr08-import/inspect/NoRecordLine.h"

namespace ReferenceHost {

void LinesWithoutRecord::BeginFile(const std::wstring& modulePath, const std::string& printed) {
    modulePath_ = modulePath;
    printed_ = printed;
    line_.reset();
    recordOnLine_ = false;
    count_ = named_ = notNamed_ = 0;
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
    const std::optional<std::vector<std::wstring>> fields = lines_.Fields(modulePath_, *line_);
    if (!fields) return;
    const std::optional<std::string> why = WhyNoRecord(*fields);
    if (!why) return;
    if (named_ < kNamedPerFile) {
        ++named_;
        diagnostics_.NoRecord(printed_, *line_ + 1, *why);
    } else {
        ++notNamed_;
    }
}

void LinesWithoutRecord::EndFile() {
    OnLine(std::nullopt);
    if (notNamed_ > 0) diagnostics_.MoreWithoutRecord(printed_, notNamed_);
}

}  // namespace ReferenceHost
