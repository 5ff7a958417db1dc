// What the report works out from the records themselves: the day, the
// points measured twice, and a file's problems listed up to what a page
// shows. A batch script archives a day on these verdicts.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/vr08-import/output/DayPlots.h"
#include "tools/vr08-import/output/ReportWriter.h"
#include "tools/vr08-import/survey/Reduction.h"

namespace {

using FieldFile::Operation;
using ReferenceHost::DeliveredKind;
using ReferenceHost::Record;
using ReferenceHost::ReportFile;
using ReferenceHost::ReportWriter;

struct Shot {
    const char* file;
    int line;
    DeliveredKind kind;
    const char* point;
    bool distance;  // an observation with a slope distance
    const char* date;
};

// The files as the report shows them once every shot is written.
std::vector<ReportFile> Report(const std::vector<Shot>& shots, std::string* page = nullptr) {
    std::ostringstream out;
    ReportWriter writer(out, ReferenceHost::OutputStyle(), ReferenceHost::ReportRun(),
                        [](const std::string&, const std::vector<int>& lines) {
                            return std::vector<std::string>(lines.size(), "1|a|21010|");
                        });
    for (const Shot& shot : shots) {
        Record record;
        record.file = shot.file;
        record.line = shot.line;
        record.kind = shot.kind;
        record.point = shot.point;
        record.date = shot.date;
        record.values.Add(Operation::AngleA, 10.0);
        if (shot.distance) record.values.Add(Operation::DistanceA, 12.5);
        writer.Write(record);
    }
    writer.Close();
    if (page) *page = out.str();
    return writer.Files();
}

constexpr auto kStation = DeliveredKind::Station;
constexpr auto kShot = DeliveredKind::Observation;

TEST(ReferenceHostReportWriter, APointMeasuredAgainInTheDayIsADuplicateWhereverItIs) {
    const std::vector<ReportFile> files = Report({
        {"a.txt", 1, kStation, "1", false, "20240521"},
        {"a.txt", 2, kShot, "101", true, "20240521"},
        {"a.txt", 3, kShot, "7", false, "20240521"},     // a backsight: a direction only
        {"b.txt", 1, kStation, "1", false, "20240521"},  // the same station set up again
        {"b.txt", 2, kShot, "7", false, "20240521"},
        {"b.txt", 3, kShot, "101", true, "20240521"},
        {"b.txt", 4, kShot, "101", true, "20240521"},
    });
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].counts.duplicatePoints, 0);
    EXPECT_EQ(files[1].counts.duplicatePoints, 2);
    ASSERT_EQ(files[1].problems.size(), 2u);
    EXPECT_EQ(files[1].problems[0].line, 3);
    EXPECT_EQ(files[1].problems[0].message, "point 101 measured again: first at a.txt:2");
    EXPECT_EQ(files[1].problems[1].line, 4);
}

TEST(ReferenceHostReportWriter, TheDayIsTheDateMostRecordsCarry) {
    const struct {
        const char* what;
        std::vector<const char*> dates;  // of a.txt's lines 1, 2, ...
        std::vector<int> outside;        // the lines dated outside the day
        int notDates;
    } cases[] = {
        {"one day", {"20240521", "20240521"}, {}, 0},
        {"a shot of the next day", {"20240521", "20240522", "20240521"}, {2}, 0},
        {"a tie goes to the earlier", {"20240522", "20240521"}, {1}, 0},
        {"no calendar day is no date, not another day", {"20240521", "20240231"}, {}, 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        std::vector<Shot> shots;
        for (std::size_t i = 0; i < row.dates.size(); ++i)
            shots.push_back({"a.txt", static_cast<int>(i) + 1, kShot, "", false, row.dates[i]});
        const std::vector<ReportFile> files = Report(shots);
        ASSERT_EQ(files.size(), 1u);
        std::vector<int> outside;
        for (const auto& problem : files[0].problems) outside.push_back(problem.line);
        EXPECT_EQ(outside, row.outside);
        EXPECT_EQ(files[0].counts.outsideDay, static_cast<int>(row.outside.size()));
        EXPECT_EQ(files[0].counts.notDates, row.notDates);
    }
}

TEST(ReferenceHostReportWriter, AFileListsAThousandProblemsAndCountsTheRest) {
    std::vector<Shot> shots;
    for (int line = 1; line <= 2500; ++line)
        shots.push_back({"a.txt", line, kShot, "", false, line <= 1300 ? "20240521" : "20230101"});
    std::string page;
    const std::vector<ReportFile> files = Report(shots, &page);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].counts.outsideDay, 1200);
    EXPECT_EQ(files[0].problems.size(), 1000u);
    EXPECT_EQ(files[0].notListed, 200u);
    EXPECT_NE(page.find("200 more not listed"), std::string::npos);
    // Every record still has its row.
    std::size_t rows = 0;
    for (std::size_t at = page.find("<table class=\"records\""); at != std::string::npos;
         at = page.find("<tr><td>", at + 1))
        ++rows;
    EXPECT_EQ(rows, 2500u + 1);
}

// With coordinates the day is one map: a shot under the station of its own
// file, a point the file gives by X and Y sighted from none, and each record
// the reduction could not place listed with its file and line and why.
TEST(ReferenceHostReportWriter, WithCoordinatesTheDayIsOneMapOfWhatTheReductionPlaced) {
    using ReferenceHost::Survey::Gap;
    using ReferenceHost::Survey::Reduced;
    const struct {
        const char* file = nullptr;
        int line = 0;
        DeliveredKind kind = kStation;
        const char* point = nullptr;
        bool given = false;  // sends X and Y: a point given by its coordinates
        Reduced reduced;
    } records[] = {
        {"a.txt", 1, kStation, "1", false, {1000, 2000, 100, {}, {}, {}}},
        {"a.txt", 2, kShot, "10", false, {1000, 2050, {}, {}, {}, {}}},
        {"a.txt", 3, kShot, "11", false, {{}, {}, {}, Gap::MissingDistance, {}, {}}},
        {"a.txt", 4, kStation, "2", false, {{}, {}, {}, Gap::StationWithoutXY, {}, {}}},
        {"a.txt", 5, kShot, "K", true, {1100, 2100, {}, {}, {}, {}}},
        // A file's first observation is sighted from no station of the file before.
        {"b.txt", 1, kShot, "20", true, {900, 2000, {}, {}, {}, {}}},
    };
    ReferenceHost::OutputStyle style;
    style.coordinates = true;
    std::ostringstream out;
    ReportWriter writer(out, style, ReferenceHost::ReportRun(), {});
    for (const auto& row : records) {
        Record record;
        record.file = row.file;
        record.line = row.line;
        record.kind = row.kind;
        record.name = row.point;
        record.point = row.point;
        if (row.given) record.values.Add(Operation::PointValueA, *row.reduced.x);
        writer.WriteReduced(record, row.reduced);
    }
    writer.Close();
    const std::string page = out.str();
    // One map: the station placed, its shot, the two given points; none sketched.
    EXPECT_EQ(page.find("class=\"sketch-tag\""), std::string::npos);
    EXPECT_NE(page.find("<h3>The day&#39;s files, in one map</h3>"), std::string::npos);
    EXPECT_NE(page.find("<figcaption>Station 1</figcaption>"), std::string::npos);
    std::size_t marks = 0;
    for (std::size_t at = page.find("<circle class=\"pt\""); at != std::string::npos;
         at = page.find("<circle class=\"pt\"", at + 1))
        ++marks;
    EXPECT_EQ(marks, 3u);
    // A line of sight to 10 alone.
    const std::size_t sights = page.find("<g class=\"sights\">");
    ASSERT_NE(sights, std::string::npos);
    const std::string sightLines = page.substr(sights, page.find("</g>", sights) - sights);
    EXPECT_EQ(sightLines.find("<line"), sightLines.rfind("<line"));
    EXPECT_NE(sightLines.find("<line"), std::string::npos);
    EXPECT_NE(page.find("<li><b>11</b> (a.txt:3): the slope distance S is missing</li>"
                        "<li><b>2</b> (a.txt:4): the station has no X or no Y</li></ul>"),
              std::string::npos);
    // The records table has the CSV's x, y, h.
    EXPECT_NE(page.find("<th>x</th><th>y</th><th>h</th>"), std::string::npos);
    EXPECT_NE(page.find("<td>1000</td><td>2050</td><td></td></tr>"), std::string::npos);
}

// A map draws at most kPlotShots shots: the stations met past them, placed
// or not, are no more on it than their shots, else a long day's map is tens
// of thousands of triangles over the shots it does draw, all named in its
// caption.
TEST(ReferenceHostReportWriter, AMapPastItsMostShotsTakesNoMoreStations) {
    using ReferenceHost::Survey::Gap;
    using ReferenceHost::Survey::Reduced;
    ReferenceHost::OutputStyle style;
    style.coordinates = true;
    std::ostringstream out;
    ReportWriter writer(out, style, ReferenceHost::ReportRun(), {});
    int line = 0;
    const auto write = [&](DeliveredKind kind, const std::string& name, const Reduced& reduced) {
        Record record;
        record.file = "a.txt";
        record.line = ++line;
        record.kind = kind;
        record.name = name;
        record.point = name;
        writer.WriteReduced(record, reduced);
    };
    write(kStation, "S1", {1000, 2000, {}, {}, {}, {}});
    for (std::size_t k = 0; k <= ReferenceHost::kPlotShots; ++k)
        write(kShot, std::to_string(k), {1000, 2010.0 + static_cast<double>(k), {}, {}, {}, {}});
    write(kStation, "S2", {5000, 9000, {}, {}, {}, {}});
    write(kStation, "S3", {{}, {}, {}, Gap::StationWithoutXY, {}, {}});
    writer.Close();
    const std::string page = out.str();
    EXPECT_NE(page.find("<figcaption>Station S1</figcaption>"), std::string::npos);
    // In the records alone.
    const std::size_t records = page.find("<table class=\"records\"");
    EXPECT_GT(page.find("S2"), records);
    EXPECT_GT(page.find("S3"), records);
    EXPECT_NE(page.find("<li><b>2000 \u2026</b>"), std::string::npos);
}

// A day of one station and no shot has a map that names the station, not "no
// station to plot".
TEST(ReferenceHostReportWriter, AStationAloneIsAMap) {
    ReferenceHost::OutputStyle style;
    style.coordinates = true;
    std::ostringstream out;
    ReportWriter writer(out, style, ReferenceHost::ReportRun(), {});
    Record record;
    record.file = "a.txt";
    record.line = 1;
    record.kind = kStation;
    record.name = "S1";
    writer.WriteReduced(record, {500, 600, 7, {}, {}, {}});
    writer.Close();
    const std::string page = out.str();
    EXPECT_NE(page.find("<figcaption>Station S1</figcaption>"), std::string::npos);
    EXPECT_NE(page.find("No shot could be placed."), std::string::npos);
    EXPECT_EQ(page.find("No station to plot."), std::string::npos);
}

}  // namespace
