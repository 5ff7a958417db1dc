// Writes the report page of a made-up day to the file its argument names:
// four files (one of each verdict, and one not imported), problems with
// their fields, a plot to coordinates of one station and of two that share
// them, a sketch of a station without any, and the records. The structure
// check reads the page against sample-report.expected.json, and the same
// page is the one to open in a browser.

#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vr08-import/output/ReportModel.h"
#include "tools/vr08-import/output/ReportPage.h"

namespace {

using namespace ReferenceHost;

struct Shot {
    const char* number;
    const char* code;
    double hz;        // decimal degrees
    double distance;  // horizontal, metres; negative for none
};

// The shot's coordinates from the station's, the instrument oriented.
PlotPosition Reduced(const PlotPosition& station, double hz, double distance) {
    // Angles count from the x axis towards y, so x takes the cosine and y the sine. Shot 105 of
    // Ст.1, at 15 degrees and 12.498 m from (5000, 1000), lands at about (5012.072, 1003.235);
    // shot 201 of Ст.2, at 0 degrees, moves along x alone, from 5030 to 5075.21.
    const double azimuth = hz * std::numbers::pi / 180.0;
    return {station.x + distance * std::cos(azimuth), station.y + distance * std::sin(azimuth)};
}

// A shot ends up in one of three states: with polar values and coordinates, with polar values only
// when the station has no position, or with neither when its distance is negative. Number and code
// are kept in all three.
PlotStation MakeStation(const char* name, std::optional<PlotPosition> position,
                        const std::vector<Shot>& shots) {
    PlotStation station{name, position, {}};
    for (const Shot& shot : shots) {
        // The reference holds only until the next emplace_back, which may move the shots, so it is
        // not used beyond its round.
        PlotShot& plotted = station.shots.emplace_back();
        plotted.number = shot.number;
        plotted.code = shot.code;
        // A distance of 0 counts as measured; only a negative one leaves both optionals empty.
        if (shot.distance < 0) continue;
        plotted.polar = PlotPolar{shot.hz, shot.distance};
        if (position) plotted.position = Reduced(*position, shot.hz, shot.distance);
    }
    return station;
}

// Three decimals whatever the value: 12.34 becomes "12.340" and 45.2014 becomes "45.201".
std::string Number(double value) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(3) << value;
    return text.str();
}

// The CSV's columns, named as samples/surveying.columns names them.
const std::vector<std::string> kColumns = {"file",
                                           "line",
                                           "record",
                                           "name",
                                           "point",
                                           "station",
                                           "instrument_height",
                                           "target_height",
                                           "given_x",
                                           "given_y",
                                           "given_height",
                                           "horizontal_angle",
                                           "zenith_angle",
                                           "slope_distance",
                                           "horizontal_distance",
                                           "height_difference",
                                           "date",
                                           "code"};

// Adds one row for the station and one for each of its shots. The fields are matched to kColumns
// by position alone, 18 in both kinds of row, so a column added or moved there needs the same
// change in both lists here. `line` is the caller's counter and runs on across stations and files.
void AddRecords(ReportRecords& records, const std::string& file, const PlotStation& station,
                int& line) {
    // The member pointer chooses the axis. Without a position the field is empty, which keeps a
    // missing coordinate apart from a real 0.
    const auto coordinate = [](const std::optional<PlotPosition>& at, double PlotPosition::*axis) {
        return at ? Number((*at).*axis) : std::string();
    };
    records.rows.push_back({file, std::to_string(line++), "station", station.name, station.name, "",
                            "1.552", "", coordinate(station.position, &PlotPosition::x),
                            coordinate(station.position, &PlotPosition::y),
                            station.position ? "151.204" : "", "", "", "", "", "", "20230614",
                            "ОПОРА"});
    for (const PlotShot& shot : station.shots) {
        const std::string hz = shot.polar ? Number(shot.polar->hz) : "";
        const std::string distance = shot.polar ? Number(shot.polar->distance) : "";
        // At a zenith angle of 90 degrees the sight is level, so slope and horizontal distance are
        // equal and the same text fills both columns.
        records.rows.push_back({file, std::to_string(line++), "observation", "Пикет " + shot.number,
                                shot.number, station.name, "", "1.300",
                                coordinate(shot.position, &PlotPosition::x),
                                coordinate(shot.position, &PlotPosition::y), "", hz, "90.000",
                                distance, distance, "", "20230614", shot.code});
    }
}

// The order matters: the plots take their file names from the files, and the records are derived
// from the finished plots, so the two cannot disagree about a shot.
ReportModel SampleDay() {
    ReportModel model;
    // Room for all, so that the references below stay good.
    model.files.reserve(4);
    // Both reserves have to cover the emplace_back calls below. day1 is read for the first plot
    // after three more files were added, and growth beyond the reserve would move the files and
    // leave that reference dangling.
    model.plots.reserve(3);
    model.run = {
        "1251", 17, "0.9.0", "1.0.2.0", "2023-06-16 18:42:05 +03:00", "14.06.2023 to 16.06.2023"};

    ReportFile& day1 = model.files.emplace_back();
    day1.name = "samples/field-day.txt";
    // Filled by position, as are the counts of the other files.
    day1.counts = {29, 4, 15, 2, 4, 0, 0, 0, 0};
    // A problem of line `line`, with `part` of its text marked where it is not empty.
    const auto problem = [](int line, std::string text, std::string_view part, int field,
                            std::string message) {
        std::optional<ProblemSpan> span;
        if (!part.empty()) {
            // `part` has to occur in `text`, and its first occurrence is the one marked. The span
            // is half open and counts bytes, not letters: "201" at the start of its line gives 0
            // to 3. It is worked out before `text` is moved into the result.
            const std::size_t at = text.find(part);
            span = ProblemSpan{at, at + part.size()};
        }
        return ReportProblem{line, std::move(text), span, field, std::move(message)};
    };
    // Two problems below quote this line; the lambda takes its text by value, so each gets a copy
    // of its own.
    const std::string line13 =
        "106|Забор|21010|%14.06.2023 ИВН   ЗАБОР|1.300|123°61'00\"|90°15'00\"|12.3.4|";
    day1.problems = {
        problem(13, line13, "123°61'00\"", 5,
                "refused: SetAngleA \"123°61'00\\\"\" (angle kind 1 \"123.61'00\")"),
        problem(13, line13, "12.3.4", 7,
                "refused: SetDistanceA \"12.3.4\" (distance kind 0 \"12.3.4\")"),
        problem(20, "3|Ст.3|00111|%15.06.2023 неполная строка", "", 2,
                "no record: 4 fields, where a record has at least 9 (type field \"00111\")"),
        problem(24, "303|Ось 3|21110|%15.06.2023 ПТР   ОСЬ|1.480|1O0.5|100.0000|60.000|", "1O0.5",
                5, "refused: SetAngleA \"1O0.5\" (angle kind 3 \"1O0.5\")"),
        problem(27,
                "402|Ступень|23210|%16.06.2023 ИВН   КРЫЛЬЦО|1.300|45.5°|89.75|10.001|10.000|0.160",
                "45.5°", 5, "refused: SetAngleA \"45.5°\" (angle kind 4 \"45.5.\")"),
        problem(28, "10010|Тип записи не тот|10010|%16.06.2023|0|0|0|0|", "", 2,
                "no record: the type code \"10010\" is of no kind the module reads: a station's "
                "starts with 0, an observation's with 2 (9 fields)"),
    };

    ReportFile& day2 = model.files.emplace_back();
    day2.name = "field/day-2 <copy> & more.txt";
    day2.counts = {12, 2, 8, 0, 0, 1, 1, 1, 1};
    day2.changedWhileRead = true;
    day2.problems = {
        problem(4, "203|Пикет 3|21000|%15.13.2023 ПТР   ОПОРА|1500|0|90|12.0|", "15.13.2023", 3,
                "the date \"15.13.2023\" is no calendar date; sent as 20231315"),
        problem(7, "205|Пикет\t5|21000|%15.06.2023 ПТР   ЗД-УГ|1500|12.5|90|45.1|", "ЗД-УГ", 3,
                "the code \"ЗД-УГ\" looks cut: the field ends at it"),
        problem(9, "201|Пикет 1|21000|%15.06.2023 ПТР   <ОПОРА & \"Ст\">|1500|0|90|4.0|", "201", 0,
                "point 201 is also at line 3"),
        problem(11, "207|Пикет 7|21000|%17.06.2023 ПТР   ОПОРА|1500|33|90|8.0|", "17.06.2023", 3,
                "the date 17.06.2023 is outside the day (14.06.2023 to 16.06.2023)"),
    };

    ReportFile& day3 = model.files.emplace_back();
    day3.name = "field/day-3.txt";
    day3.counts = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    // A file with this reason has zero counts, no problems and no plot, which is why four files
    // come with three plots.
    day3.notImported = "line 3 holds a letter (U+03A9) that code page 1251 has no place for";

    ReportFile& day4 = model.files.emplace_back();
    day4.name = "field/day-4.txt";
    day4.counts = {6, 1, 3, 0, 0, 0, 0, 0, 0};

    const PlotPosition st1{5000.0, 1000.0};
    ReportPlot& plot1 = model.plots.emplace_back();
    plot1.file = day1.name;
    plot1.stations.push_back(MakeStation("Ст.1", st1,
                                         {{"102", "ЗД-УГОЛ", 45.2014, 23.456},
                                          {"103", "КОЛОДЕЦ", 189.138, 31.207},
                                          {"104", "ОПОРА-ЛЭП", 300.1292, 56.780},
                                          {"105", "БОРДЮР", 15.0, 12.498},
                                          {"106а", "ЗАБОР", 123.85, 12.340},
                                          {"107", "ЗАБОР", 128.4, 14.02},
                                          {"108", "", 260.0, 40.5}}));
    plot1.notPlaced = {{"101", "no horizontal distance", "line 7"},
                       {"106", "refused values", "line 13"}};

    ReportPlot& plot2 = model.plots.emplace_back();
    plot2.file = day2.name;
    const PlotPosition st2{5030.0, 1040.0};
    const PlotPosition st3{5012.0, 1085.0};
    plot2.stations.push_back(MakeStation("Ст.2", st2,
                                         {{"201", "ОПОРА", 0.0, 45.21},
                                          {"202", "КОЛОДЕЦ", 123.45, 20.0},
                                          {"203", "ОПОРА", 200.0, 12.0}}));
    // The distance of -1 leaves shot 303 without polar values, so its row keeps number and code
    // but has empty angle, distance and coordinate fields, although an angle of 0.0 is given here.
    plot2.stations.push_back(MakeStation(
        "Ст.3", st3,
        {{"301", "ОСЬ", 120.11, 54.3}, {"302", "ОСЬ", 240.22, 54.3}, {"303", "ОСЬ", 0.0, -1}}));

    ReportPlot& plot3 = model.plots.emplace_back();
    plot3.file = day4.name;
    // Without a station position the shots keep angle and distance only, and the coordinate fields
    // of their rows stay empty.
    plot3.stations.push_back(MakeStation("Ст.4", std::nullopt,
                                         {{"401", "КРЫЛЬЦО", 111.38, 78.905},
                                          {"402", "КРЫЛЬЦО", 40.95, 10.0},
                                          {"403", "ЗД-УГОЛ", 300.0, 22.4}}));

    model.records.columns = kColumns;
    // Each station takes one number more than it has shots: Ст.1 with seven shots fills 6 to 13,
    // Ст.2 14 to 17, Ст.3 18 to 21 and Ст.4 22 to 25.
    int line = 6;
    for (const ReportPlot& plot : model.plots)
        for (const PlotStation& station : plot.stations)
            AddRecords(model.records, plot.file, station, line);
    return model;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vr08-report-sample PAGE.html\n";
        return 2;
    }
    // Binary mode keeps line ends as written, so the page has the same bytes on Windows as
    // elsewhere.
    std::ofstream out(argv[1], std::ios::binary);
    ReferenceHost::WriteReportPage(SampleDay(), out);
    // Closing flushes what is still buffered, so it comes before the test. A failed open or write
    // leaves the stream in a failed state as well, and the one test covers them all.
    out.close();
    if (!out) {
        std::cerr << argv[1] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
