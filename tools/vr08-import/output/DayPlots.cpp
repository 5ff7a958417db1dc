#include "tools/vr08-import/output/DayPlots.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

#include "tools/vr08-import/output/Diagnostics.h"

namespace ReferenceHost {
namespace {

using FieldFile::Operation;
using Survey::Gap;

// Why a record has no x and y, in the words of the guide's table of reasons.
std::string_view GapCause(std::optional<Gap> gap, bool station) {
    if (!gap) return "no coordinates";
    switch (*gap) {
        case Gap::NoStationAbove:
            return "no station above it in its file";
        case Gap::StationWithoutXY:
            return station ? "the station has no X or no Y" : "its station has no X or no Y";
        case Gap::PointWithoutXY:
            return "the point (subtype 2) has no X or no Y";
        case Gap::MissingAngle:
            return "Hz or Z missing";
        case Gap::MissingDistance:
            return "the slope distance S is missing";
        case Gap::DirectionsOnly:
            return "a direction only (subtype 0)";
        case Gap::UnknownSubtype:
            return "the type code's subtype is none of 0 to 3";
        case Gap::NoHeight:
        case Gap::NoInstrumentHeight:
        case Gap::NoTargetHeight:
            break;  // these leave x and y
    }
    return "no coordinates";
}

std::optional<PlotPosition> PositionOf(const Survey::Reduced& reduced) {
    if (!reduced.x || !reduced.y || !std::isfinite(*reduced.x) || !std::isfinite(*reduced.y))
        return std::nullopt;
    return PlotPosition{*reduced.x, *reduced.y};
}

// A point the file gives by its coordinates rather than a shot: what it
// sends is X and Y, not a direction and a distance.
bool Given(const RecordValues& values) {
    return values.Has(Operation::PointValueA) || values.Has(Operation::PointValueB);
}

// The first shot a plot leaves out, named as the first of more.
UnplacedShot LeftOut(const std::string& number, std::string where) {
    return {number + " \u2026", "past the " + std::to_string(kPlotShots) + " shots a plot draws",
            std::move(where)};
}

std::string LineText(std::optional<int> line) {
    return line ? "line " + std::to_string(*line) : std::string();
}

}  // namespace

DayPlots::Room DayPlots::NextShot() noexcept {
    ++shots_;
    if (shots_ <= kPlotShots) return Room::Taken;
    return shots_ == kPlotShots + 1 ? Room::FirstLeftOut : Room::LeftOut;
}

void DayPlots::Add(const Record& record) {
    if (!record.kind) return;
    if (!sketch_) {
        sketch_ = plots_.size();
        plots_.push_back(ReportPlot{record.file, {}, {}, {}});
        shots_ = 0;
    }
    ReportPlot& plot = plots_[*sketch_];
    if (*record.kind == DeliveredKind::Station) {
        plot.stations.push_back(PlotStation{std::string(record.name), std::nullopt, {}});
        return;
    }
    const std::string number(record.point.value_or(record.name));
    if (const Room room = NextShot(); room != Room::Taken) {
        if (room == Room::FirstLeftOut)
            plot.notPlaced.push_back(LeftOut(number, LineText(record.line)));
        return;
    }
    const RecordValues& values = record.values;
    const char* why = nullptr;
    std::optional<double> distance;
    if (values.Has(Operation::DistanceB))
        distance = values.Only(Operation::DistanceB);
    else if (values.Has(Operation::DistanceA) && values.Has(Operation::AngleB))
        distance = values.Only(Operation::DistanceA) *
                   std::sin(values.Only(Operation::AngleB) * std::numbers::pi / 180.0);
    if (plot.stations.empty())
        why = "no station above it";
    else if (!values.Has(Operation::AngleA))
        why = "no Hz";
    else if (!distance)
        why = "no distance";
    if (why) {
        plot.notPlaced.push_back({number, why, LineText(record.line)});
        return;
    }
    PlotShot& shot = plot.stations.back().shots.emplace_back();
    shot.number = number;
    shot.code = std::string(record.code.value_or(""));
    shot.polar = PlotPolar{values.Only(Operation::AngleA), *distance};
}

void DayPlots::NotPlaced(const Record& record, UnplacedShot shown) {
    unplaced_.push_back({std::move(shown), files_.size() - 1, record.line});
}

void DayPlots::AddReduced(const Record& record, const Survey::Reduced& reduced) {
    if (!record.kind) return;
    if (plots_.empty()) plots_.emplace_back();
    ReportPlot& map = plots_.front();
    // An observation never looks for its station in the file before.
    if (files_.empty() || files_.back() != record.file) {
        files_.push_back(record.file);
        stationPlaced_ = false;
    }
    const std::optional<PlotPosition> position = PositionOf(reduced);
    const bool station = *record.kind == DeliveredKind::Station;
    // Past the shots it draws, where the first left out is named, the map
    // ends: stations beyond would only crowd it and stretch its extent.
    if (station && shots_ > kPlotShots) return;
    if (station) {
        stationPlaced_ = position.has_value();
        if (position)
            map.stations.push_back(PlotStation{std::string(record.name), position, {}});
        else
            NotPlaced(record,
                      {std::string(record.name), std::string(GapCause(reduced.gap, true)), ""});
        return;
    }
    std::string number(record.point.value_or(record.name));
    if (const Room room = NextShot(); room != Room::Taken) {
        if (room == Room::FirstLeftOut) NotPlaced(record, LeftOut(number, ""));
        return;
    }
    if (!position) {
        NotPlaced(record, {std::move(number), std::string(GapCause(reduced.gap, false)), ""});
        return;
    }
    PlotShot shot{std::move(number), std::string(record.code.value_or("")), position, std::nullopt};
    if (stationPlaced_ && !Given(record.values))
        map.stations.back().shots.push_back(std::move(shot));
    else
        map.givenPoints.push_back(std::move(shot));
}

std::vector<ReportPlot> DayPlots::Take() {
    if (!files_.empty()) {
        ReportPlot& map = plots_.front();
        const bool several = std::any_of(files_.begin(), files_.end(), [this](const auto& file) {
            return file != files_.front();
        });
        map.file = several ? "The day's files, in one map" : files_.front();
        for (Unplaced& point : unplaced_) {
            point.shown.where =
                several ? Location(files_[point.file], point.line) : LineText(point.line);
            map.notPlaced.push_back(std::move(point.shown));
        }
        unplaced_.clear();
    }
    // A plot with nothing to draw and nothing to list says nothing. A
    // sketch's station without shots draws nothing; on a map it stands at
    // its place.
    std::erase_if(plots_, [](const ReportPlot& plot) {
        return plot.notPlaced.empty() && plot.givenPoints.empty() &&
               std::all_of(plot.stations.begin(), plot.stations.end(),
                           [](const PlotStation& station) {
                               return station.shots.empty() && !station.position;
                           });
    });
    return std::move(plots_);
}

}  // namespace ReferenceHost
