#pragma once
// The report's plots, gathered from the records as they come.
// - Without coordinates: a plot per file, each station sketched from its
//   shots' Hz and horizontal distance (the recorded one, else S·sin Z).
// - With them (--coordinates): one map of the day, as the run's stations
//   share their coordinates (the known points are the run's): each station
//   at its X, Y, each shot at the x, y computed for it, sighted from its
//   station, and each point a file gives by its coordinates (subtype 2, which
//   sends X and Y) at them, sighted from none.
// What cannot be placed is listed with its line and why; a plot draws at most
// kPlotShots shots and names the first it leaves out; a map takes no station
// after it.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tools/vr08-import/output/Record.h"
#include "tools/vr08-import/output/ReportModel.h"
#include "tools/vr08-import/survey/Reduction.h"

namespace ReferenceHost {

// A plot of more shots than this is no quick look.
inline constexpr std::size_t kPlotShots = 2000;

class DayPlots {
public:
    // A record of a sketch.
    void Add(const Record& record);
    // A record with what the reduction gave it, for the map.
    void AddReduced(const Record& record, const Survey::Reduced& reduced);
    // The file's plot is done: a sketch's next record starts another.
    void EndFile() noexcept { sketch_.reset(); }
    // Once every record is in: the plots with something to draw or list.
    std::vector<ReportPlot> Take();

private:
    // A point not placed, its line told once the map's files are known.
    struct Unplaced {
        UnplacedShot shown;
        std::size_t file = 0;  // in files_
        std::optional<int> line;
    };

    // Whether the plot being drawn takes another shot; past the most, the
    // first one left out is named.
    enum class Room { Taken, FirstLeftOut, LeftOut };
    Room NextShot() noexcept;
    void NotPlaced(const Record& record, UnplacedShot shown);

    std::vector<ReportPlot> plots_;
    // The sketch of the file being read, in plots_.
    std::optional<std::size_t> sketch_;
    std::size_t shots_ = 0;  // of the plot being drawn
    // The map: the files its records came from in turn (the last is the
    // one being read), and whether that file's current station is on it.
    std::vector<std::string> files_;
    bool stationPlaced_ = false;
    std::vector<Unplaced> unplaced_;
};

}  // namespace ReferenceHost
