#pragma once
// The day's check as one HTML page that stands alone: its style inline, no
// script, nothing fetched (its content policy forbids any fetch), so that it
// opens from a USB stick with no connection. In order: what was read; a row
// per file with its counts and verdict; each file's problems, the line's own
// text with the field at fault marked; the plots; the records as a table.
// The page is handed on in pieces of some tens of kilobytes, so that its
// size costs no memory beyond the model's.

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vr08-import/output/ReportModel.h"

namespace ReferenceHost {

using PageSink = std::function<void(std::string_view)>;

void WriteReportPage(const ReportModel& model, const PageSink& sink);
// The stream's state says whether the page was written.
void WriteReportPage(const ReportModel& model, std::ostream& out);
std::string ReportPageText(const ReportModel& model);

// One record's row of the page's records table, its cells escaped.
void AppendRecordRow(std::string& out, const std::vector<std::string>& cells);

}  // namespace ReferenceHost
