#pragma once
// Records with coordinates as one GeoJSON FeatureCollection, in the shape of
// RFC 7946: a Point feature per record, its position [easting, northing] or
// [easting, northing, height] = [y, x(, h)], and its properties the record's
// kind, point number and code, then its other columns (numbers as JSON
// numbers, in the digits JSON Lines writes; texts as JSON strings). The RFC
// wants longitude and latitude; these are the survey's plane coordinates, so
// a caller that knows their system names it, and the collection carries the
// `crs` member that GDAL and QGIS read. Written as the records come, a
// feature a line: memory stays the same however many records come.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vr08-import/output/LineBuffer.h"
#include "tools/vr08-import/output/SurveyPoint.h"

namespace ReferenceHost {

struct GeoJsonOptions {
    // The coordinate system's name: "EPSG:2154" is written as the OGC URN
    // (urn:ogc:def:crs:EPSG::2154) that the 2008 GeoJSON format named and
    // GDAL reads; any other name as it is. Empty: no `crs` member.
    std::string crs;
    // The properties' names for the kind, the point number and the code.
    std::string record = "record";
    std::string point = "point";
    std::string code = "code";
};

class GeoJsonWriter {
public:
    // Writes the collection's opening at once.
    GeoJsonWriter(std::ostream& out, const GeoJsonOptions& options);
    ~GeoJsonWriter() = default;
    GeoJsonWriter(const GeoJsonWriter&) = delete;
    GeoJsonWriter& operator=(const GeoJsonWriter&) = delete;

    // False when the point has no place (x or y, or h when given, not a
    // finite number) and nothing was written. Throws OutputStopped once the
    // stream has failed.
    bool Write(const SurveyPoint& point);
    // Ends the collection. Throws OutputStopped when the stream has failed.
    void Close();

private:
    std::ostream& out_;
    // The pieces every feature has, made once.
    std::string featureStart_;
    std::string recordKey_;
    std::string pointKey_;
    std::string codeKey_;
    // The other columns' keys (",\"name\":"), made when a name first comes at
    // its place: records mostly have the same columns, and escaping every
    // name for every record would cost more than comparing it.
    struct ColumnKey {
        std::string name;
        std::string key;
    };
    std::vector<ColumnKey> columnKeys_;
    LineBuffer line_;
    bool first_ = true;
};

// `name` as the `crs` member's name (see GeoJsonOptions::crs).
std::string GeoJsonCrsName(std::string_view name);

}  // namespace ReferenceHost
