#pragma once
// The report page's style sheet, inline in the page so that it opens with
// no connection and no file beside it.

#include <string_view>

namespace ReferenceHost {

extern const std::string_view kReportStyle;

}  // namespace ReferenceHost
