#pragma once
// One colour per code over the whole page, so that a code looks the same in
// every plot: the codes in the order they first appear, ten well-told-apart
// colours first and then hues spread by the golden angle; a shot without a
// code in grey.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vr08-import/output/ReportModel.h"

namespace ReferenceHost {

class PlotColours {
public:
    explicit PlotColours(const std::vector<ReportPlot>& plots);

    // A CSS colour; that of no code for a code not met in the plots.
    const std::string& Of(const std::string& code) const;

private:
    std::map<std::string, std::string, std::less<>> colours_;
    std::string none_;
};

}  // namespace ReferenceHost
