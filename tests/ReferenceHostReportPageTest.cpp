// The report page as its reader meets it: the field at fault marked in the
// line's own text, the plot the right way round, what cannot be drawn named
// rather than dropped, and the page the same whichever sink takes it.
// (tests/report checks the whole page's structure with an HTML parser.)

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tools/vr08-import/output/ReportPage.h"
#include "tools/vr08-import/output/ReportPlot.h"

namespace {

using namespace ReferenceHost;

std::string ProblemText(const std::string& text, std::optional<ProblemSpan> span) {
    ReportModel model;
    ReportFile& file = model.files.emplace_back();
    file.name = "day.txt";
    file.problems.push_back({7, text, span, std::nullopt, "refused"});
    const std::string page = ReportPageText(model);
    const std::string start = "<td class=\"text\">";
    const std::size_t begin = page.find(start);
    if (begin == std::string::npos) return "no line's text";
    const std::size_t end = page.find("</td>", begin);
    return page.substr(begin + start.size(), end - begin - start.size());
}

TEST(ReferenceHostReportPage, TheFieldAtFaultIsMarkedInTheEscapedLine) {
    const struct {
        const char* text = nullptr;
        std::optional<ProblemSpan> span;
        const char* shown = nullptr;
    } cases[] = {
        // text                    span          shown
        {"101|<a>|12.3.4|", ProblemSpan{8, 14}, "101|&lt;a&gt;|<mark>12.3.4</mark>|"},
        {"101|a&b|", std::nullopt, "101|a&amp;b|"},
        {"1|x|", ProblemSpan{4, 4}, "1|x|<mark></mark>"},    // a field missing at the end
        {"1|x|", ProblemSpan{2, 99}, "1|<mark>x|</mark>"},   // past the end: cut at it
        {"1|x|", ProblemSpan{50, 60}, "1|x|<mark></mark>"},  // wholly past the end
        {"1|x|", ProblemSpan{3, 1}, "1|x<mark></mark>|"},    // ends before it begins
        {"1|\xD0\xA1\xD1\x82|", ProblemSpan{3, 5},
         "1|<mark>\xD0\xA1\xD1\x82</mark>|"},  // mid-letter
        {"1|\ty|", ProblemSpan{2, 4}, "1|<mark>\\ty</mark>|"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ProblemText(row.text, row.span), row.shown);
    }
}

ReportModel OneStation(std::optional<PlotPosition> station, std::vector<PlotShot> shots) {
    ReportModel model;
    ReportPlot& plot = model.plots.emplace_back();
    plot.file = "day.txt";
    plot.stations.push_back({"ST1", station, std::move(shots)});
    return model;
}

struct Mark {
    double x, y;
};

// The placed points' marks in the page's order, and the station's tip.
std::vector<Mark> PointMarks(const std::string& page) {
    std::vector<Mark> marks;
    const std::regex circle("<circle class=\"pt\" cx=\"([-0-9.]+)\" cy=\"([-0-9.]+)\"");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), circle);
         it != std::sregex_iterator(); ++it)
        marks.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
    return marks;
}

Mark StationMark(const std::string& page) {
    std::smatch match;
    const std::regex station("<path class=\"stn\" d=\"M([-0-9.]+),([-0-9.]+)");
    if (!std::regex_search(page, match, station)) return {NAN, NAN};
    return {std::stod(match[1]), std::stod(match[2]) + 8};  // the tip stands 8 above the spot
}

TEST(ReferenceHostReportPage, NorthIsUpAndEastIsRightOnPlotAndSketch) {
    // X north, Y east; on the sketch, Hz 0 up and clockwise.
    const ReportModel plot = OneStation(
        PlotPosition{100, 200},
        {{"1", "A", PlotPosition{110, 200}, {}}, {"2", "A", PlotPosition{100, 210}, {}}});
    const ReportModel sketch = OneStation(
        std::nullopt, {{"1", "A", {}, PlotPolar{0, 10}}, {"2", "A", {}, PlotPolar{90, 10}}});
    for (const ReportModel* model : {&plot, &sketch}) {
        const std::string page = ReportPageText(*model);
        const Mark station = StationMark(page);
        const std::vector<Mark> marks = PointMarks(page);
        ASSERT_EQ(marks.size(), 2u);
        EXPECT_NEAR(marks[0].x, station.x, 0.2);  // north: straight up
        EXPECT_LT(marks[0].y, station.y - 50);
        EXPECT_GT(marks[1].x, station.x + 50);  // east: straight right
        EXPECT_NEAR(marks[1].y, station.y, 0.2);
        // Equal scales both ways.
        EXPECT_NEAR(station.y - marks[0].y, marks[1].x - station.x, 0.2);
    }
    EXPECT_EQ(ReportPageText(plot).find("Sketch"), std::string::npos);
    EXPECT_NE(ReportPageText(sketch).find("Sketch: Hz and horizontal distance"), std::string::npos);
}

TEST(ReferenceHostReportPage, ShotsThatCannotBeDrawnAreListedNotDrawn) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // To coordinates: a shot without them, or with a NaN, is listed.
    const std::string plot =
        ReportPageText(OneStation(PlotPosition{0, 0}, {{"1", "A", PlotPosition{5, 5}, {}},
                                                       {"2", "A", std::nullopt, PlotPolar{10, 10}},
                                                       {"3", "A", PlotPosition{nan, 1}, {}}}));
    EXPECT_EQ(PointMarks(plot).size(), 1u);
    EXPECT_NE(plot.find("<li><b>2</b>: no coordinates</li><li><b>3</b>: no coordinates</li>"),
              std::string::npos);
    // A sketch: no direction, an endless or a negative distance.
    const std::string sketch =
        ReportPageText(OneStation(std::nullopt, {{"1", "A", {}, PlotPolar{10, 10}},
                                                 {"2", "A", {}, std::nullopt},
                                                 {"3", "A", {}, PlotPolar{10, inf}},
                                                 {"4", "A", {}, PlotPolar{10, -1}}}));
    EXPECT_EQ(PointMarks(sketch).size(), 1u);
    for (const char* number : {"2", "3", "4"})
        EXPECT_NE(sketch.find(std::string("<li><b>") + number +
                              "</b>: no direction and horizontal distance</li>"),
                  std::string::npos)
            << number;
    // A station with no shot to place draws no empty plot.
    const std::string empty = ReportPageText(OneStation(PlotPosition{0, 0}, {}));
    EXPECT_EQ(empty.find("<svg"), std::string::npos);
    EXPECT_NE(empty.find("No shot could be placed."), std::string::npos);
}

TEST(ReferenceHostReportPage, PointsGivenByCoordinatesAloneAreAMapWithNoSight) {
    ReportModel model;
    ReportPlot& plot = model.plots.emplace_back();
    plot.file = "day.txt";
    plot.givenPoints = {{"K", "", PlotPosition{1100, 2100}, {}},
                        {"L", "", PlotPosition{1000, 2000}, {}}};
    const std::string page = ReportPageText(model);
    const std::vector<Mark> marks = PointMarks(page);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_GT(marks[0].x, marks[1].x);  // K north-east of L
    EXPECT_LT(marks[0].y, marks[1].y);
    EXPECT_NE(page.find("<g class=\"sights\"></g>"), std::string::npos);
    EXPECT_NE(page.find("Points given by their coordinates"), std::string::npos);
}

TEST(ReferenceHostReportPage, PointsOnOneSpotStillFitTheDrawing) {
    const std::string page = ReportPageText(
        OneStation(PlotPosition{5000, 1000}, {{"1", "A", PlotPosition{5000, 1000}, {}}}));
    const std::vector<Mark> marks = PointMarks(page);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_TRUE(std::isfinite(marks[0].x) && marks[0].x > 0 && marks[0].x < 560);
    EXPECT_TRUE(std::isfinite(marks[0].y) && marks[0].y > 0);
}

TEST(ReferenceHostReportPage, TheScaleBarIsARoundLengthThatFits) {
    const struct {
        double most;
        double length;
    } cases[] = {
        // most   length
        {0.07, 0.05}, {1, 1},   {1.9, 1},   {2, 2},       {4.99, 2}, {5, 5},
        {9.99, 5},    {10, 10}, {136, 100}, {1000, 1000}, {0, 1},    {NAN, 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.most);
        EXPECT_DOUBLE_EQ(ScaleBarLength(row.most), row.length);
    }
}

TEST(ReferenceHostReportPage, AStreamTakesTheSamePageAsAString) {
    ReportModel model = OneStation(PlotPosition{0, 0}, {{"1", "ЗД", PlotPosition{5, 5}, {}}});
    model.records.columns = {"file", "point"};
    // Enough rows for the page to be handed on in several pieces.
    for (int k = 0; k < 5000; ++k) {
        // Appended, not added: GCC 12 takes "<" + text for an overlapping copy.
        std::string cell = "<";
        cell += std::to_string(k);
        cell += '>';
        model.records.rows.push_back({"day.txt", cell});
    }
    std::ostringstream stream;
    WriteReportPage(model, stream);
    const std::string page = ReportPageText(model);
    EXPECT_EQ(stream.str(), page);
    EXPECT_NE(page.find("<td>&lt;4999&gt;</td></tr>\n</tbody>"), std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
}

}  // namespace
