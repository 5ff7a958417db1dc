#pragma once
// Records with coordinates as an ASCII DXF of release 12 (AC1009), which
// AutoCAD-family programs, LibreCAD, GDAL and ezdxf all open: the simplest
// form that holds points, texts and layers, with no handles or objects to
// keep consistent. One POINT per record at (east, north, height) = (y, x, h),
// height 0 when the record has none; beside it, a TEXT with its point number
// (none when it has no number).
// DxfLayerName.h says which layer each goes on; the LAYER table lists those
// used. Texts are in the code page named in the header (DxfText.h).
//
// The tables come before the entities in the file, and the layers are known
// only once every record has come: the entities wait in a stream the caller
// gives (a temporary file, so that memory stays the same however many records
// come) and follow the tables at Close().

#include <iosfwd>
#include <string>

#include "tools/vr08-import/output/DxfLayerName.h"
#include "tools/vr08-import/output/DxfText.h"
#include "tools/vr08-import/output/LineBuffer.h"
#include "tools/vr08-import/output/SurveyPoint.h"

namespace ReferenceHost {

class DxfWriter {
public:
    // `entities` must start empty, and be readable from its start at Close().
    DxfWriter(std::ostream& out, std::iostream& entities, DxfCodePage page);
    ~DxfWriter() = default;
    DxfWriter(const DxfWriter&) = delete;
    DxfWriter& operator=(const DxfWriter&) = delete;

    // False when the point has no place (x, y or h not a finite number) and
    // nothing was written. Throws OutputStopped once a stream has failed.
    bool Write(const SurveyPoint& point);
    // The header, the tables, then the entities and the end. Throws
    // OutputStopped when a stream has failed.
    void Close();

private:
    void PutLayerText(std::string_view layer);

    std::ostream& out_;
    std::iostream& entities_;
    DxfCodePage page_;
    DxfLayers layers_;
    LineBuffer line_;
    std::string text_;
    // The last layer and its text in the code page: records of one code
    // mostly come together.
    std::string_view lastLayer_;
    std::string lastLayerText_;
    bool any_ = false;
    // The extent of the points, for the header: a drawing opens on them.
    double least_[3] = {0.0, 0.0, 0.0};
    double most_[3] = {0.0, 0.0, 0.0};
};

}  // namespace ReferenceHost
