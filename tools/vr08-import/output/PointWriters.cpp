/*
 * Adapts records and their reduced coordinates to three kinds of output behind the PointWriter
 * interface. One adapter passes each record on with its place, while the DXF and GeoJSON ones
 * first turn it into a SurveyPoint through PlaceOf and skip it when that gives none. Callers get
 * them from the Make functions at the end, call Write() for each record and then Close(), which
 * goes on to the wrapped writer.
 */
#include "tools/vr08-import/output/PointWriters.h"

#include <fstream>
#include <vector>

#include "tools/vr08-import/output/AngleUnits.h"
#include "tools/vr08-import/output/Columns.h"
#include "tools/vr08-import/output/DxfWriter.h"
#include "tools/vr08-import/output/GeoJsonWriter.h"
#include "tools/vr08-import/system/TemporaryFile.h"

namespace ReferenceHost {
namespace {

// The place of a record, none when it has no x and y.
std::optional<SurveyPoint> PlaceOf(const Record& record, const Survey::Reduced& reduced) {
    // A record that came before any kind was set is left out too. A missing h does not exclude
    // one: it is passed on as none.
    if (!reduced.x || !reduced.y || !record.kind) return std::nullopt;
    SurveyPoint point;
    point.kind =
        *record.kind == DeliveredKind::Station ? PointKind::Station : PointKind::Observation;
    // The name stands in only when the point is none; a point that is present but empty stays
    // empty.
    point.point = record.point.value_or(record.name);
    point.code = record.code;
    point.x = *reduced.x;
    point.y = *reduced.y;
    point.h = reduced.h;
    return point;
}

class RecordPoints final : public PointWriter {
public:
    explicit RecordPoints(std::unique_ptr<RecordWriter> records) : records_(std::move(records)) {}

    void Write(const Record& record, const Survey::Reduced& reduced) override {
        // Nothing is filtered here: a record without coordinates still goes out, with an empty
        // Place.
        records_->WritePlaced(record, Place{reduced.x, reduced.y, reduced.h});
    }
    void Close() override { records_->Close(); }
    DiagnosticsListener* Messages() override { return records_->Messages(); }

private:
    std::unique_ptr<RecordWriter> records_;
};

class DxfPoints final : public PointWriter {
public:
    DxfPoints(std::ostream& out, DxfCodePage page)
        : scratch_(".dxf"),
          entities_(scratch_.Path(),
                    std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc),
          writer_(out, entities_, page) {}

    void Write(const Record& record, const Survey::Reduced& reduced) override {
        if (const std::optional<SurveyPoint> point = PlaceOf(record, reduced))
            writer_.Write(*point);
    }
    void Close() override { writer_.Close(); }

private:
    // Declared in the order they depend on each other: the stream opens the scratch file's path
    // and the writer uses the stream. Destruction runs backwards, so the stream is closed before
    // the scratch file's object goes. Reordering these members would break both.
    TemporaryFile scratch_;
    std::fstream entities_;
    DxfWriter writer_;
};

GeoJsonOptions OptionsOf(const OutputStyle& style, const std::string& crs) {
    GeoJsonOptions options;
    options.crs = crs;
    options.record = style.columns.names[Column::kRecord];
    options.point = style.columns.names[Column::kPoint];
    options.code = style.columns.names[Column::kCode];
    return options;
}

// Builds one list of columns per record, reusing its buffers from record to record. Optional
// fields that are none add no column, so features may differ in the columns they have.
class GeoJsonPoints final : public PointWriter {
public:
    GeoJsonPoints(std::ostream& out, const OutputStyle& style, const std::string& crs)
        : names_(style.columns.names), angles_(style.angles), writer_(out, OptionsOf(style, crs)) {}

    void Write(const Record& record, const Survey::Reduced& reduced) override {
        std::optional<SurveyPoint> point = PlaceOf(record, reduced);
        if (!point) return;
        columns_.clear();
        columns_.push_back({names_[Column::kFile], std::string_view(record.file)});
        if (record.line) columns_.push_back({names_[Column::kLine], *record.line});
        columns_.push_back({names_[Column::kName], record.name});
        if (record.station) columns_.push_back({names_[Column::kStation], *record.station});
        if (record.stationPoint)
            columns_.push_back({names_[Column::kStationPoint], *record.stationPoint});
        std::size_t texts = 0;
        // Sized before the loop because columns_ holds views into these strings: growing the
        // vector later would move them and could leave earlier views dangling. It never shrinks,
        // so after a record of five values one of three still finds five strings.
        if (dms_.size() < record.values.size()) dms_.resize(record.values.size());
        for (const auto& [operation, value] : record.values.InOrder()) {
            const std::string_view name = names_[ValueColumn(operation)];
            // Values arrive in degrees, so they pass unchanged for that unit, as do values that
            // are no angles.
            if (!IsAngle(operation) || angles_ == AngleUnit::Degrees) {
                columns_.push_back({name, value});
            } else if (angles_ == AngleUnit::Gon) {
                columns_.push_back({name, GonOf(value)});
            } else {
                // Each angle takes the next string of its own, since a shared one would overwrite
                // the text an earlier column still views.
                std::string& text = dms_[texts++];
                text.clear();
                AppendDms(text, value);
                columns_.push_back({name, std::string_view(text)});
            }
        }
        if (record.date) columns_.push_back({names_[Column::kDate], *record.date});
        point->columns = columns_;
        writer_.Write(*point);
    }
    void Close() override { writer_.Close(); }

private:
    // Copied from the style, so Write() does not need the style object after construction.
    std::array<std::string, Column::kCount> names_;
    // --angles for the angle columns, as JSON Lines has them; coordinates
    // are metres whatever it says.
    AngleUnit angles_;
    GeoJsonWriter writer_;
    std::vector<PointColumn> columns_;
    // The texts of D°MM'SS.s" angles, which the columns view until the
    // feature is written: room for every value of the record.
    std::vector<std::string> dms_;
};

}  // namespace

std::unique_ptr<PointWriter> MakeRecordPoints(std::unique_ptr<RecordWriter> records) {
    return std::make_unique<RecordPoints>(std::move(records));
}

std::unique_ptr<PointWriter> MakeDxfPoints(std::ostream& out, DxfCodePage page) {
    return std::make_unique<DxfPoints>(out, page);
}

std::unique_ptr<PointWriter> MakeGeoJsonPoints(std::ostream& out, const OutputStyle& style,
                                               const std::string& crs) {
    return std::make_unique<GeoJsonPoints>(out, style, crs);
}

}  // namespace ReferenceHost
