#pragma once
// What a report page shows, gathered before it is drawn: plain values, so
// that the page depends on nothing of how the files were read, and a test
// can make one by hand. Every text is UTF-8 as the field file or the program
// gave it; the page escapes it.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ReferenceHost {

// How the files were read, for the page's first lines.
struct ReportRun {
    std::string codePage;        // as the user would name it: "1251"
    int codeStart = 0;           // the code's position in the attribute field, 1-based
    std::string programVersion;  // vr08-import's
    std::string moduleVersion;   // the loaded module's
    std::string when;            // the time of the reading, as the caller writes it
    std::string dayRange;        // the dates a record may carry; empty when none was set
    // Whether x, y, h were computed (--coordinates), and whether each station
    // was oriented on its sights of known points (--orientation backsight)
    // rather than its directions taken as read.
    bool coordinates = false;
    bool backsight = false;
};

// What a file gave, counted.
struct ReportCounts {
    int lines = 0;
    int stations = 0;
    int observations = 0;
    int withoutRecord = 0;    // lines that look like records but gave none
    int refused = 0;          // values a converter refused
    int notDates = 0;         // dates that name no calendar day
    int cutCodes = 0;         // codes that look cut
    int duplicatePoints = 0;  // point numbers met more than once in the day
    int outsideDay = 0;       // dates outside the day's range
    int altered = 0;          // lines whose texts the module got otherwise than written
    int notRead = 0;          // lines whose reading stopped before their text's end
};

// Bytes [begin, end) of a problem line's text, UTF-8 as the model holds it.
struct ProblemSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// One thing wrong with one line.
struct ReportProblem {
    int line = 0;      // 1-based
    std::string text;  // the line as the file holds it
    // The field at fault: where it stands in `text`, marked on the page,
    // and/or which field it is (0-based), named.
    std::optional<ProblemSpan> span;
    std::optional<int> field;
    std::string message;  // in the messages' language
};

struct ReportFile {
    std::string name;  // as the user gave it
    ReportCounts counts;
    bool changedWhileRead = false;
    std::optional<std::string> notImported;  // why, when it was not
    std::vector<ReportProblem> problems;     // in the order of their lines
    std::size_t notListed = 0;               // problems counted beyond those
};

// Plane coordinates in metres: X north, Y east.
struct PlotPosition {
    double x = 0;
    double y = 0;
};

// What a shot gives without coordinates: the direction read on the circle
// (decimal degrees, clockwise) and the horizontal distance in metres.
struct PlotPolar {
    double hz = 0;
    double distance = 0;
};

struct PlotShot {
    std::string number;  // the point number as the file holds it
    std::string code;
    std::optional<PlotPosition> position;
    std::optional<PlotPolar> polar;
};

struct PlotStation {
    std::string name;
    std::optional<PlotPosition> position;
    std::vector<PlotShot> shots;
};

// A point the caller could not place, and why.
struct UnplacedShot {
    std::string number;
    std::string why;
    std::string where;  // its line ("line 12", "day-2.txt:12"); empty when not known
};

// One figure: a station, or several that share coordinates. A plot is drawn
// to coordinates when every station of it has them (and it has a station or
// a given point), and otherwise as a sketch of each station from its shots'
// directions and distances.
struct ReportPlot {
    std::string file;  // whose stations these are, for the caption
    std::vector<PlotStation> stations;
    // Points a file gives by their coordinates, sighted from no station:
    // drawn to coordinates with no line of sight, and on a sketch not at all.
    std::vector<PlotShot> givenPoints;
    std::vector<UnplacedShot> notPlaced;
};

// The records as the CSV has them: the columns' names and one row of cell
// texts per record.
struct ReportRecords {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    // Rows written already as the page's, AppendRecordRow's <tr> elements,
    // handed to the sink in pieces after `rows`: a day of a million records
    // need not hold its cells in memory until the page is drawn. Empty when
    // there are none; `written` counts them.
    using PieceSink = std::function<void(std::string_view)>;
    std::function<void(const PieceSink&)> writtenRows;
    std::size_t written = 0;
};

struct ReportModel {
    ReportRun run;
    std::vector<ReportFile> files;
    std::vector<ReportPlot> plots;
    ReportRecords records;
};

}  // namespace ReferenceHost
