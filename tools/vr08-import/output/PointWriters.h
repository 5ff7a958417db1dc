#pragma once
// Where --coordinates hands its records: JSON Lines, CSV and XLSX take every
// record with x, y, h beside its own columns.
//
// The point writers of --format dxf and --format geojson: each record with
// coordinates becomes a SurveyPoint (its kind, point number, code, x, y, h;
// for GeoJSON its other columns besides, under the names --columns gives
// them); a record without x and y has no place in either and is left out.

#include <iosfwd>
#include <memory>
#include <string>

#include "tools/vr08-import/output/CoordinateWriter.h"
#include "tools/vr08-import/output/DxfText.h"
#include "tools/vr08-import/output/OutputStyle.h"

namespace ReferenceHost {

// `records` made with OutputStyle::coordinates.
std::unique_ptr<PointWriter> MakeRecordPoints(std::unique_ptr<RecordWriter> records);
// The entities wait in a temporary file until Close() (DxfWriter.h says why).
// Throws std::filesystem::filesystem_error when that file cannot be made.
std::unique_ptr<PointWriter> MakeDxfPoints(std::ostream& out, DxfCodePage page);
// `crs` names the coordinate system (GeoJsonOptions::crs); empty for none.
std::unique_ptr<PointWriter> MakeGeoJsonPoints(std::ostream& out, const OutputStyle& style,
                                               const std::string& crs);

}  // namespace ReferenceHost
