// Writes a small set of points with known coordinates as DXF or GeoJSON, to
// the file named on the command line: stations and observations, codes in
// Cyrillic and Latin that differ only in case, that hold characters a layer
// name may not, that name a fixed layer, and none; a point without height.

#include <array>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <string_view>

#include "tools/vr08-import/output/DxfWriter.h"
#include "tools/vr08-import/output/GeoJsonWriter.h"
#include "tools/vr08-import/system/TemporaryFile.h"

namespace {

using namespace ReferenceHost;

const std::array<PointColumn, 1> kStationColumns = {{{"instrument_height", 1.55}}};
const std::array<PointColumn, 3> kShotColumns = {{
    {"slope_distance", 10.8},
    {"date", std::string_view("2024-05-01")},
    {"note", std::string_view("a \"b\" \\ c")},
}};
const std::array<PointColumn, 1> kEmptyColumn = {{{"target_height", std::monostate()}}};

struct Fixture {
    PointKind kind;
    std::string_view point;
    std::optional<std::string_view> code;
    double x;
    double y;
    std::optional<double> h;
};

const Fixture kPoints[] = {
    {PointKind::Station, "1", std::nullopt, 5000.0, 1000.0, 100.0},
    {PointKind::Observation, "2", "\xD0\x94\xD0\xB5\xD1\x80\xD0\xB5\xD0\xB2\xD0\xBE", 5010.5,
     1003.25, 101.2},  // Дерево
    {PointKind::Observation, "3", "\xD0\xB4\xD0\xB5\xD1\x80\xD0\xB5\xD0\xB2\xD0\xBE", 4990.125,
     995.875, 99.0},  // дерево
    {PointKind::Observation, "4", "a/b", 5001.0, 1001.0, 100.5},
    {PointKind::Observation, "5", "A_B", 5002.0, 1002.0, 100.5},
    {PointKind::Observation, "6", std::nullopt, 5003.0, 1003.0, std::nullopt},
    {PointKind::Observation, "7", "vr08_points", 5004.0, 1004.0, 100.0},
    {PointKind::Observation, "8", "Caf\xC3\xA9", 5005.0, 1005.0, 100.0},  // Café
    {PointKind::Station, "S2", std::nullopt, -123.4567, 0.1, -0.25},
    {PointKind::Observation,
     "\xD0\xA2"
     "5",
     "\xD0\x94\xD0\xB5\xD1\x80\xD0\xB5\xD0\xB2\xD0\xBE", 5012.345678901234, 1007.0000000001,
     100.0},  // Т5, Дерево
};

template <class Writer>
void WriteAll(Writer& writer) {
    for (const Fixture& fixture : kPoints) {
        SurveyPoint point;
        point.kind = fixture.kind;
        point.point = fixture.point;
        point.code = fixture.code;
        point.x = fixture.x;
        point.y = fixture.y;
        point.h = fixture.h;
        if (fixture.kind == PointKind::Station)
            point.columns = kStationColumns;
        else if (fixture.h)
            point.columns = kShotColumns;
        else
            point.columns = kEmptyColumn;
        writer.Write(point);
    }
    writer.Close();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 ||
        (std::string_view(argv[1]) != "dxf" && std::string_view(argv[1]) != "geojson")) {
        std::cerr << "usage: vr08-cad-gis-points dxf|geojson FILE\n";
        return 2;
    }
    try {
        std::ofstream out(argv[2], std::ios::binary);
        if (std::string_view(argv[1]) == "dxf") {
            // The entities wait in a temporary file, as they would in the program.
            const TemporaryFile scratch(".dxf");
            std::fstream entities(
                scratch.Path(), std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
            DxfWriter writer(out, entities, DxfCodePage::Ansi1251);
            WriteAll(writer);
        } else {
            GeoJsonOptions options;
            options.crs = "EPSG:2154";
            GeoJsonWriter writer(out, options);
            WriteAll(writer);
        }
        return out.flush() ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "vr08-cad-gis-points: " << error.what() << '\n';
        return 1;
    }
}
