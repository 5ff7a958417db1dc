// The DXF and GeoJSON writers: numbers in the digits that read back as the
// same double, positions in (east, north, height) order, a point without a
// place refused, and a stream that fails said so.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/vr08-import/output/DxfWriter.h"
#include "tools/vr08-import/output/GeoJsonWriter.h"
#include "tools/vr08-import/output/RecordWriter.h"

namespace {

using namespace ReferenceHost;

// Feeds hand-made points to the two writers over in-memory streams and compares the text that
// results. One helper builds a point, and two more take a single point through a writer's life,
// Write and then Close, and return the finished text; tests that need several points or a broken
// stream drive the writer themselves. Both formats put y, the easting, before x, the northing, so
// expected positions read the other way round from the arguments. A point views its columns
// without owning them, so the array behind them has to live through the Write.
SurveyPoint PointAt(double x, double y, std::optional<double> h) {
    SurveyPoint point;
    point.point = "7";
    point.x = x;
    point.y = y;
    point.h = h;
    return point;
}

// The expected documents include their ending, so the text is taken after Close. A refused point
// is recorded as a failure here, and the text is still returned.
std::string GeoJsonOf(const SurveyPoint& point, const GeoJsonOptions& options = {}) {
    std::ostringstream out;
    GeoJsonWriter writer(out, options);
    EXPECT_TRUE(writer.Write(point));
    writer.Close();
    return out.str();
}

// Two streams, because the layers are listed ahead of the entities yet are known only once the
// last point is in: Write puts entities into the second, and Close assembles the drawing in the
// first.
std::string DxfOf(const SurveyPoint& point) {
    std::ostringstream out;
    std::stringstream entities;
    DxfWriter writer(out, entities, DxfCodePage::Ansi1252);
    EXPECT_TRUE(writer.Write(point));
    writer.Close();
    return out.str();
}

// Each value is tried as a GeoJSON easting, a GeoJSON northing and a DXF height, so a coordinate
// formatted differently from the others would show.
TEST(ReferenceHostCadGisWriters, NumbersAreTheShortestThatReadBack) {
    struct Case {
        double value;
        std::string_view text;
    };
    // A whole number keeps its .0, and 0.1 + 0.2 needs seventeen digits because 0.3 reads back as
    // a different double.
    const Case cases[] = {
        // value                 text
        {0.0, "0.0"},
        {-0.25, "-0.25"},
        {5000.0, "5000.0"},
        {6862000.125, "6862000.125"},
        {5012.345678901234, "5012.345678901234"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-5, "1e-05"},
        {-123456789012.5, "-123456789012.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const std::string number(c.text);
        // Every coordinate of a GeoJSON position: [y, x, h].
        EXPECT_NE(GeoJsonOf(PointAt(1.5, c.value, 2.5)).find("[" + number + ",1.5,2.5]"),
                  std::string::npos);
        // Without a height the position has two numbers, not a third that is null or zero.
        EXPECT_NE(GeoJsonOf(PointAt(c.value, 1.5, std::nullopt)).find("[1.5," + number + "]"),
                  std::string::npos);
        // A DXF point at (east, north, height).
        EXPECT_NE(DxfOf(PointAt(1.5, 2.5, c.value))
                      .find("POINT\n  8\nVR08_POINTS\n 10\n2.5\n 20\n1.5\n 30\n" + number + "\n"),
                  std::string::npos);
    }
}

// The whole text is compared, so the order of the members counts: record, point and code come
// first, then the columns in the order the point gives them.
TEST(ReferenceHostCadGisWriters, GeoJsonHoldsTheCollectionAndItsCrs) {
    const std::array<PointColumn, 4> columns = {{
        {"line", 12},  // a whole number, as JSON Lines writes it
        {"slope_distance", 10.8},
        {"note", std::string_view("say \"hi\"\n")},
        {"target_height", std::monostate()},
    }};
    SurveyPoint point = PointAt(5000.0, 1000.0, 100.5);
    point.kind = PointKind::Station;
    point.code = "\xD0\x94";
    point.columns = columns;
    GeoJsonOptions options;
    options.crs = "EPSG:2154";
    EXPECT_EQ(
        GeoJsonOf(point, options),
        "{\"type\":\"FeatureCollection\",\"crs\":{\"type\":\"name\",\"properties\":{\"name\":"
        "\"urn:ogc:def:crs:EPSG::2154\"}},\"features\":[\n"
        "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[1000.0,5000.0,"
        "100.5]},\"properties\":{\"record\":\"station\",\"point\":\"7\",\"code\":\"\xD0\x94\","
        "\"line\":12,\"slope_distance\":10.8,\"note\":\"say "
        "\\\"hi\\\"\\n\",\"target_height\":null}}\n"
        "]}\n");

    struct CrsCase {
        std::string_view name;
        std::string_view written;
    };
    // EPSG: followed by digits alone becomes a URN, whose empty version leaves two colons
    // together. The other names, a ready URN included, are passed on as typed.
    const CrsCase crsCases[] = {
        {"EPSG:2154", "urn:ogc:def:crs:EPSG::2154"},
        {"EPSG:", "EPSG:"},
        {"EPSG:21x", "EPSG:21x"},
        {"urn:ogc:def:crs:EPSG::3857", "urn:ogc:def:crs:EPSG::3857"},
        {"MSK-50 zone 2", "MSK-50 zone 2"},
    };
    for (const CrsCase& c : crsCases) EXPECT_EQ(GeoJsonCrsName(c.name), c.written);

    std::ostringstream empty;
    GeoJsonWriter writer(empty, GeoJsonOptions());
    writer.Close();
    EXPECT_EQ(empty.str(), "{\"type\":\"FeatureCollection\",\"features\":[\n]}\n");
}

// Each feature's properties are its own record's, even where the names come
// in the same buffer, rewritten, or fewer of them than before.
TEST(ReferenceHostCadGisWriters, EachFeatureHasItsOwnRecordsColumns) {
    std::ostringstream out;
    GeoJsonWriter writer(out, GeoJsonOptions());
    std::string name = "alpha";
    const std::array<PointColumn, 2> two = {{{name, 1.0}, {"beta", 2.0}}};
    SurveyPoint point = PointAt(1.0, 2.0, std::nullopt);
    point.columns = two;
    writer.Write(point);
    // gamma is as long as alpha, so the string keeps its buffer; a longer name could move it and
    // leave the column's view dangling.
    name.replace(0, name.size(), "gamma");  // in place: the view sees it
    writer.Write(point);
    point.columns = std::span<const PointColumn>(two).first(1);
    writer.Write(point);
    writer.Close();
    const std::string properties = "\"record\":\"observation\",\"point\":\"7\",\"code\":null";
    EXPECT_NE(out.str().find(properties + ",\"alpha\":1.0,\"beta\":2.0}}"), std::string::npos);
    EXPECT_NE(out.str().find(properties + ",\"gamma\":1.0,\"beta\":2.0}}"), std::string::npos);
    // The closing braces right after gamma show that beta was dropped; in the second feature a
    // comma stands there.
    EXPECT_NE(out.str().find(properties + ",\"gamma\":1.0}}"), std::string::npos);
}

// Refusal is a false return, not an exception, and it does not end the output: the same two
// writers take three refusals in a row and are then closed normally.
TEST(ReferenceHostCadGisWriters, PointsWithoutAPlaceAreRefused) {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const SurveyPoint refused[] = {PointAt(kNan, 1.0, 1.0), PointAt(1.0, kInfinity, 1.0),
                                   PointAt(1.0, 1.0, -kInfinity)};
    std::ostringstream json;
    GeoJsonWriter geoJson(json, GeoJsonOptions());
    std::ostringstream dxf;
    std::stringstream entities;
    DxfWriter drawing(dxf, entities, DxfCodePage::Ansi1251);
    for (const SurveyPoint& point : refused) {
        EXPECT_FALSE(geoJson.Write(point));
        EXPECT_FALSE(drawing.Write(point));
    }
    geoJson.Close();
    drawing.Close();
    // Exactly the text of an empty collection, so a refused point leaves no comma or half-written
    // feature behind.
    EXPECT_EQ(json.str(), "{\"type\":\"FeatureCollection\",\"features\":[\n]}\n");
    EXPECT_EQ(dxf.str().find("POINT"), std::string::npos);
    EXPECT_EQ(dxf.str().find("$EXTMIN"), std::string::npos);
}

TEST(ReferenceHostCadGisWriters, DxfListsTheLayersUsedBeforeTheEntities) {
    std::ostringstream out;
    std::stringstream entities;
    DxfWriter writer(out, entities, DxfCodePage::Ansi1251);
    SurveyPoint station = PointAt(10.0, 20.0, 30.0);
    station.kind = PointKind::Station;
    SurveyPoint shot = PointAt(11.0, 21.0, std::nullopt);
    shot.code = "\xD0\x94\xD0\xB5\xD1\x80\xD0\xB5\xD0\xB2\xD0\xBE";  // Дерево
    // The literal is split because a hex escape takes in each hex digit that follows: unsplit, the
    // 5 would join \xA2.
    shot.point =
        "\xD0\xA2"
        "5";  // Т5
    writer.Write(station);
    writer.Write(shot);
    writer.Close();
    const std::string text = out.str();
    // The count after group 70 is three: layer 0, the stations' layer and the one named by the
    // shot's code.
    const std::size_t table = text.find("LAYER\n 70\n3\n");
    const std::size_t entitiesStart = text.find("ENTITIES");
    ASSERT_NE(table, std::string::npos);
    EXPECT_LT(table, entitiesStart);
    // The shot's code names its layer, and its twelve bytes of UTF-8 become six of Windows-1251,
    // one for each letter.
    for (const std::string_view layer : {"0", "VR08_STATIONS", "\xC4\xE5\xF0\xE5\xE2\xEE"}) {
        const std::size_t entry = text.find("LAYER\n  2\n" + std::string(layer) + "\n");
        // A missing layer gives npos, which passes this check as the largest value but fails the
        // next one.
        EXPECT_GT(entry, table);
        EXPECT_LT(entry, entitiesStart);
    }
    EXPECT_NE(text.find("$DWGCODEPAGE\n  3\nANSI_1251\n"), std::string::npos);
    // No height: 0; the text a fifth of a metre to the north-east.
    EXPECT_NE(text.find("POINT\n  8\n\xC4\xE5\xF0\xE5\xE2\xEE\n 10\n21.0\n 20\n11.0\n 30\n0.0\n"),
              std::string::npos);
    EXPECT_NE(text.find("TEXT\n  8\n\xC4\xE5\xF0\xE5\xE2\xEE\n 10\n21.2\n 20\n11.2\n 30\n0.0\n 40\n"
                        "0.5\n  1\n\xD2"
                        "5\n"),
              std::string::npos);
    EXPECT_TRUE(text.ends_with("  0\nENDSEC\n  0\nEOF\n"));

    // A point without a number: its mark, and no empty text beside it.
    SurveyPoint unnamed = PointAt(1.0, 2.0, 3.0);
    unnamed.point = "";
    const std::string drawn = DxfOf(unnamed);
    EXPECT_NE(drawn.find("POINT"), std::string::npos);
    EXPECT_EQ(drawn.find("TEXT"), std::string::npos);
}

TEST(ReferenceHostCadGisWriters, AFailedStreamStopsTheOutput) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    std::stringstream entities;
    DxfWriter drawing(out, entities, DxfCodePage::Ansi1251);
    // Write succeeds although out is already bad, because entities go to the other stream; the
    // failure surfaces when Close writes the drawing.
    EXPECT_TRUE(drawing.Write(PointAt(1.0, 2.0, 3.0)));
    EXPECT_THROW(drawing.Close(), OutputStopped);

    std::stringstream failedEntities;
    // The other way round: with the entity stream bad, the first Write throws.
    failedEntities.setstate(std::ios::badbit);
    std::ostringstream fine;
    DxfWriter stopped(fine, failedEntities, DxfCodePage::Ansi1251);
    EXPECT_THROW(stopped.Write(PointAt(1.0, 2.0, 3.0)), OutputStopped);

    // GeoJSON goes straight to its stream, so Write throws at once, and Close throws again instead
    // of passing the document off as finished.
    GeoJsonWriter geoJson(out, GeoJsonOptions());
    EXPECT_THROW(geoJson.Write(PointAt(1.0, 2.0, 3.0)), OutputStopped);
    EXPECT_THROW(geoJson.Close(), OutputStopped);
}

}  // namespace
