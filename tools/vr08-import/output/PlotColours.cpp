/*
 * Assigns a colour to each code while the constructor walks the plots, then answers lookups from
 * that table without changing it. The number of codes already in the table is the index of the
 * next colour, so the walk's order decides who gets which.
 */
#include "tools/vr08-import/output/PlotColours.h"

#include <fmt/format.h>

#include <array>

namespace ReferenceHost {
namespace {

// Dark enough to read on white, and apart in hue for most colour vision.
constexpr std::array<std::string_view, 10> kFirst = {
    "#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd",
    "#8c564b", "#e377c2", "#17becf", "#bcbd22", "#393b79",
};

std::string ColourNumber(std::size_t index) {
    if (index < kFirst.size()) return std::string(kFirst[index]);
    constexpr double kGoldenAngle = 137.508;
    const double hue = static_cast<double>(index - kFirst.size()) * kGoldenAngle;
    // Takes off whole turns: index 13 gives 3 * 137.508 = 412.524, less 360 is 52.524, written as
    // hsl(53,70%,38%).
    return fmt::format("hsl({:.0f},70%,38%)", hue - 360.0 * static_cast<int>(hue / 360.0));
}

}  // namespace

PlotColours::PlotColours(const std::vector<ReportPlot>& plots) : none_("#8a8a8a") {
    const auto take = [this](const PlotShot& shot) {
        if (!shot.code.empty() && colours_.find(shot.code) == colours_.end())
            colours_.emplace(shot.code, ColourNumber(colours_.size()));
    };
    // Within a plot the stations' shots come before the given points; changing this order would
    // recolour the page.
    for (const ReportPlot& plot : plots) {
        for (const PlotStation& station : plot.stations)
            for (const PlotShot& shot : station.shots) take(shot);
        for (const PlotShot& point : plot.givenPoints) take(point);
    }
}

const std::string& PlotColours::Of(const std::string& code) const {
    const auto found = colours_.find(code);
    return found == colours_.end() ? none_ : found->second;
}

}  // namespace ReferenceHost
