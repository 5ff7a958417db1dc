#include "tools/vr08-import/output/CoordinateWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "fieldfile/Operations.h"
#include "tools/vr08-import/survey/Interpretation.h"
#include "tools/vr08-import/survey/ReductionStream.h"

namespace ReferenceHost {
namespace {

using Survey::Gap;

// A record kept past the target's next one, in backsight orientation: its
// texts copied, its views pointing at the copies. It stays where it was made,
// so the views stay good.
struct OwnedRecord {
    explicit OwnedRecord(const Record& from) : record(from), name(from.name) {
        record.name = name;
        Keep(record.point, point);
        Keep(record.station, station);
        Keep(record.stationPoint, stationPoint);
        Keep(record.date, date);
        Keep(record.code, code);
    }
    OwnedRecord(const OwnedRecord&) = delete;
    OwnedRecord& operator=(const OwnedRecord&) = delete;
    ~OwnedRecord() = default;

    static void Keep(std::optional<std::string_view>& view, std::string& text) {
        if (!view) return;
        text = *view;
        view = text;
    }

    Record record;
    std::string name;
    std::string point;
    std::string station;
    std::string stationPoint;
    std::string date;
    std::string code;
};

// The record the target is on (read orientation hands it on at once), or a
// copy of one held back.
struct Held {
    const Record* live = nullptr;
    std::unique_ptr<OwnedRecord> owned;
    const Record& Get() const { return owned ? owned->record : *live; }
};

std::string_view GapText(Gap gap, bool station) {
    switch (gap) {
        case Gap::NoStationAbove:
            return "no coordinates: no station above the observation in its file";
        case Gap::StationWithoutXY:
            return station ? "no coordinates: the station has no X or no Y"
                           : "no coordinates: its station has no X or no Y";
        case Gap::PointWithoutXY:
            return "no coordinates: the point (subtype 2) has no X or no Y";
        case Gap::MissingAngle:
            return "no coordinates: the direction Hz or the zenith angle Z is missing";
        case Gap::MissingDistance:
            return "no coordinates: the slope distance S is missing";
        case Gap::DirectionsOnly:
            return "no coordinates: subtype 0 holds directions only";
        case Gap::UnknownSubtype:
            return "no coordinates: the type code's subtype is none of 0 to 3";
        case Gap::NoHeight:
            return station ? "no h: the station has no H" : "no h: its station or point has no H";
        case Gap::NoInstrumentHeight:
            return "no h: its station has no instrument height i";
        case Gap::NoTargetHeight:
            return "no h: the target height t is missing";
    }
    return "";
}

// To the tenth of a millimetre: a tolerance of 1 mm shows in it.
std::string Metres(double value) {
    char text[48];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
    return std::string(text, written.ptr);
}

// Coordinates go out to the millimetre, as surveys give them: the digits
// beyond are the arithmetic's, not the instrument's.
std::optional<double> ToMillimetre(std::optional<double> metres) {
    if (!metres || !std::isfinite(*metres)) return metres;
    return std::round(*metres * 1000.0) / 1000.0;
}

Survey::Reduced Rounded(Survey::Reduced reduced) {
    reduced.x = ToMillimetre(reduced.x);
    reduced.y = ToMillimetre(reduced.y);
    reduced.h = ToMillimetre(reduced.h);
    return reduced;
}

// The subtype an observation's values show, where they show it: only
// subtype 2 sends point values, only subtype 3 a second or third distance,
// and a first distance alone is subtype 1, or 3 with neither of its others,
// which reduce alike. Angles alone, or nothing, may be any: the line tells.
std::optional<char> SubtypeShown(const RecordValues& values) noexcept {
    if (values.Has(Operation::PointValueA) || values.Has(Operation::PointValueB) ||
        values.Has(Operation::PointValueC))
        return '2';
    if (values.Has(Operation::DistanceB) || values.Has(Operation::DistanceC)) return '3';
    if (values.Has(Operation::DistanceA)) return '1';
    return std::nullopt;
}

}  // namespace

std::string WholeSecondsText(double degrees) {
    const long long seconds = std::llround(std::abs(degrees) * 3600.0);
    std::string text;
    if (degrees < 0 && seconds > 0) text += '-';
    text += std::to_string(seconds / 3600);
    text += "\u00B0";
    for (const auto& [part, mark] :
         {std::pair{seconds / 60 % 60, '\''}, std::pair{seconds % 60, '"'}}) {
        if (part < 10) text += '0';
        text += std::to_string(part);
        text += mark;
    }
    return text;
}

std::string OrientationText(double omega) {
    constexpr long long kFullCircle = 360LL * 3600;  // in seconds
    return WholeSecondsText(std::llround(omega * 3600.0) >= kFullCircle ? 0.0 : omega);
}

class CoordinateWriter::Stream final : public Survey::ReducedRecords<Held> {
public:
    Stream(PointWriter& out, Diagnostics& diagnostics, bool backsight)
        : out_(out),
          diagnostics_(diagnostics),
          backsight_(backsight),
          stream_(backsight ? Survey::OrientationMode::Backsight : Survey::OrientationMode::Read,
                  *this) {}

    void Feed(const Record& record, std::optional<char> subtype) {
        if (record.fileMark == 0 || record.fileMark != fileMark_) [[unlikely]] {
            if (record.file != file_) {
                EndFile();
                file_ = record.file;
            }
            fileMark_ = record.fileMark;
        }
        reading_ = Survey::Reading();
        reading_.kind = *record.kind == DeliveredKind::Station ? Survey::RecordKind::Station
                                                               : Survey::RecordKind::Observation;
        if (subtype) reading_.subtype = Survey::SubtypeOf(*subtype);
        // Only orienting on a point looks for it by its number.
        if (backsight_ && record.point) reading_.point.assign(*record.point);
        const auto& where = where_[ClassIndex(reading_)];
        for (const auto& [operation, value] : record.values.InOrder()) {
            const Member member = where[static_cast<std::size_t>(operation)];
            if (member != nullptr) reading_.*member = value;
        }
        Held held;
        if (backsight_)
            held.owned = std::make_unique<OwnedRecord>(record);
        else
            held.live = &record;
        stream_.Feed(std::move(held), reading_);
    }

    void EndFile() {
        stream_.EndFile();
        for (const auto& [cause, said] : said_)
            if (said.more > 0)
                diagnostics_.FileNote(file_, std::to_string(said.more) + " more record" +
                                                 (said.more == 1 ? "" : "s") + " like line " +
                                                 std::to_string(said.first) + ": " +
                                                 std::string(GapText(cause.first, cause.second)));
        said_.clear();
        for (Check& check : checks_) {
            if (check.more > 0)
                diagnostics_.FileNote(file_, "warning: " + std::to_string(check.more) +
                                                 " more record" + (check.more == 1 ? "" : "s") +
                                                 " whose " + check.what +
                                                 " S and Z do not confirm");
            check = Check{check.what, 0, 0};
        }
    }

private:
    void Station(Held& station, const Survey::Reduced& reduced,
                 const Survey::StationOrientation* orientation) override {
        const Record& record = station.Get();
        if (orientation && !orientation->omega && record.line)
            diagnostics_.FileNote(
                Location(file_, record.line),
                "warning: station " + std::string(record.point.value_or(record.name)) +
                    (orientation->cancelled > 0
                         ? " sights " + std::to_string(orientation->cancelled) +
                               " points of known coordinates whose directions cancel out, no "
                               "mean to take (check their coordinates and point numbers)"
                         : std::string(" sights no point of known coordinates")) +
                    ": its directions are taken as read (\u03C9 = 0)");
        omega_ = orientation && orientation->omega ? *orientation->omega : 0.0;
        stationPoint_ = record.point.value_or(record.name);
        Tell(record, reduced);
        out_.Write(record, Rounded(reduced));
    }

    void Observation(Held& observation, const Survey::Reduced& reduced,
                     const Survey::Backsight* backsight) override {
        const Record& record = observation.Get();
        if (backsight && record.line)
            diagnostics_.FileNote(Location(file_, record.line),
                                  "station " + stationPoint_ + " oriented on " +
                                      std::string(record.point.value_or("")) +
                                      ": \u03C9 = " + OrientationText(omega_) + ", residual " +
                                      WholeSecondsText(backsight->residual));
        // A backsight of subtype 0 has served as what it is for.
        if (!backsight || reduced.gap != Gap::DirectionsOnly) Tell(record, reduced);
        out_.Write(record, Rounded(reduced));
    }

    void Tell(const Record& record, const Survey::Reduced& reduced) {
        if (!record.line) return;
        const int line = *record.line;
        if (reduced.horizontalDistance && Name(checks_[0]))
            diagnostics_.FileNote(
                Location(file_, line),
                "warning: the horizontal distance " + Metres(reduced.horizontalDistance->recorded) +
                    " differs from S\u00B7sin Z = " + Metres(reduced.horizontalDistance->computed) +
                    " by more than 1 mm + 10 ppm; x and y are from S and Z");
        if (reduced.heightDifference && Name(checks_[1]))
            diagnostics_.FileNote(
                Location(file_, line),
                "warning: the height difference " + Metres(reduced.heightDifference->recorded) +
                    " matches neither S\u00B7cos Z nor S\u00B7cos Z + i \u2212 t (nearest " +
                    Metres(reduced.heightDifference->computed) +
                    ") within 1 mm + 10 ppm; h is from S and Z");
        if (!reduced.gap) return;
        const bool station = record.kind == DeliveredKind::Station;
        const auto [said, first] = said_.try_emplace(Cause{*reduced.gap, station}, Said{line, 0});
        if (!first) {
            ++said->second.more;
            if (*reduced.gap != Gap::DirectionsOnly) diagnostics_.CountLoss();
            return;
        }
        const std::string_view text = GapText(*reduced.gap, station);
        // A direction only is what subtype 0 is for: nothing was lost.
        if (*reduced.gap == Gap::DirectionsOnly)
            diagnostics_.FileNote(Location(file_, line), text);
        else
            diagnostics_.LineWarning(file_, line, text);
    }

    // Where a value goes in a Reading, by the record's class (a station; an
    // observation of no subtype, or of subtype 0 to 3) and operation: the
    // interpretation's table looked up once, not for every value.
    using Member = std::optional<double> Survey::Reading::*;
    using Members = std::array<Member, FieldFile::kOperationCount>;
    static constexpr std::size_t kClasses = 6;

    static std::size_t ClassIndex(const Survey::Reading& reading) noexcept {
        if (reading.kind == Survey::RecordKind::Station) return 0;
        if (!reading.subtype) return 1;
        switch (*reading.subtype) {
            case Survey::Subtype::Directions:
                return 2;
            case Survey::Subtype::Polar:
                return 3;
            case Survey::Subtype::Point:
                return 4;
            case Survey::Subtype::Checked:
                return 5;
        }
        return 1;
    }

    static std::array<Members, kClasses> MakeWhere() {
        std::array<Members, kClasses> where{};
        for (std::size_t index = 0; index < kClasses; ++index) {
            const auto kind =
                index == 0 ? Survey::RecordKind::Station : Survey::RecordKind::Observation;
            constexpr std::array<Survey::Subtype, 4> kSubtypes = {
                Survey::Subtype::Directions, Survey::Subtype::Polar, Survey::Subtype::Point,
                Survey::Subtype::Checked};
            std::optional<Survey::Subtype> subtype;
            if (index >= 2) subtype = kSubtypes[index - 2];
            for (std::size_t op = 0; op < FieldFile::kOperationCount; ++op) {
                const Survey::Meaning* meaning = Survey::MeaningOf(
                    kind, subtype, FieldFile::OperationName(FieldFile::OperationAt(op)));
                where[index][op] = meaning ? meaning->value : nullptr;
            }
        }
        return where;
    }

    // Subtype 3's checks are named by line, the first kNamedChecks of each in
    // a file: a file whose every such record disagrees has one cause (a unit,
    // another convention), which thousands of lines would bury.
    static constexpr int kNamedChecks = 10;
    struct Check {
        const char* what;
        int named;
        int more;  // past those named
    };
    static bool Name(Check& check) {
        if (check.named < kNamedChecks) {
            ++check.named;
            return true;
        }
        ++check.more;
        return false;
    }

    // A gap, and whether a station has it: the two are told apart.
    using Cause = std::pair<Gap, bool>;
    struct Said {
        int first;  // the line it was said at
        int more;   // records after it with the same cause
    };

    PointWriter& out_;
    Diagnostics& diagnostics_;
    bool backsight_;
    Survey::ReductionStream<Held> stream_;
    Survey::Reading reading_;
    std::array<Members, kClasses> where_ = MakeWhere();
    std::string file_;
    // Of the station whose observations are being handed on.
    double omega_ = 0.0;
    std::string stationPoint_;
    std::map<Cause, Said> said_;
    std::array<Check, 2> checks_ = {{{"horizontal distance", 0, 0}, {"height difference", 0, 0}}};
    std::uint64_t fileMark_ = 0;  // of the record that named file_
};

CoordinateWriter::CoordinateWriter(std::unique_ptr<PointWriter> out, Diagnostics& diagnostics,
                                   bool backsight)
    : out_(std::move(out)), stream_(std::make_unique<Stream>(*out_, diagnostics, backsight)) {}

CoordinateWriter::~CoordinateWriter() = default;

void CoordinateWriter::Write(const Record& record) {
    // Values before any record began: no place, and nothing held before them.
    if (!record.kind) return out_->Write(record, Survey::Reduced());
    std::optional<char> subtype;
    if (*record.kind == DeliveredKind::Observation) {
        subtype = SubtypeShown(record.values);
        if (!subtype && record.line && subtypes_) subtype = subtypes_(*record.line);
    }
    stream_->Feed(record, subtype);
}

void CoordinateWriter::EndFile() { stream_->EndFile(); }

void CoordinateWriter::Close() {
    stream_->EndFile();
    out_->Close();
}

}  // namespace ReferenceHost
