#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "tools/vr08-import/output/JsonText.h"
#include "tools/vr08-import/output/OutputChannel.h"
#include "tools/vr08-import/output/PutText.h"
#include "tools/vr08-import/output/RecordWriter.h"

namespace ReferenceHost {

namespace {

// Each member's name, quoted and followed by ':', made once.
std::string Key(const ColumnNames& columns, std::size_t column) {
    std::string key;
    AppendJsonString(key, columns.names[column]);
    key += ':';
    return key;
}

char* Put(char* at, std::string_view text) { return PutText(at, text); }

// The longest angle as text ("-256204778801521°00'00.0\"" and some to spare).
constexpr std::size_t kDmsMost = 40;

// The line's start up to its line number, the file's name in it: room for
// a name of up to some forty bytes, as a folder and a file name often are.
using FileStart = BasicPaddedText<64>;

// A member whose value may be missing: its key with the null after it, and
// its key with the quote that opens its text.
struct TextKey {
    PaddedText null;
    PaddedText open;
    std::size_t Most() const { return std::max(null.size(), open.size()); }
};

// Object members in a fixed order: file, line, record, name, point, station,
// station_point, the values in the order their operations first came, date, code. Each
// member's key is made once, from the column's name.
//
// Each record makes room once for the most its pieces can take, found from
// their sizes, and every piece is then written through a pointer: a check of
// the room per piece costs more than the sums. What lies between two texts
// (the key, its quotes, the record's kind) is one piece, made once.
class JsonLinesWriter final : public RecordWriter {
public:
    JsonLinesWriter(std::ostream& out, const OutputStyle& style)
        : state_(out),
          angles_(style.angles),
          plainValues_(style.angles == AngleUnit::Degrees),
          valueMost_(plainValues_ ? kJsonNumberBound
                                  : std::max(kJsonNumberBound, JsonStringBound(kDmsMost))),
          coordinates_(style.coordinates) {
        for (std::size_t column = 0; column < Column::kCount; ++column) {
            keys_[column] = column == Column::kFile ? '{' : ',';
            keys_[column] += Key(style.columns, column);
        }
        const std::string nameKey = keys_[Column::kName] + '"';
        kindPieces_[0] = PaddedText(keys_[Column::kRecord] + "null" + nameKey);
        for (const DeliveredKind kind : {DeliveredKind::Station, DeliveredKind::Observation}) {
            std::string piece = keys_[Column::kRecord] + '"';
            piece += KindName(kind);
            piece += '"';
            kindPieces_[static_cast<std::size_t>(kind) + 1] = PaddedText(piece + nameKey);
        }
        point_ = {PaddedText(keys_[Column::kPoint] + "null"),
                  PaddedText(keys_[Column::kPoint] + '"')};
        station_ = {PaddedText(keys_[Column::kStation] + "null"),
                    PaddedText(keys_[Column::kStation] + '"')};
        stationPoint_ = {PaddedText(keys_[Column::kStationPoint] + "null"),
                         PaddedText(keys_[Column::kStationPoint] + '"')};
        date_ = PaddedText(keys_[Column::kDate] + '"');
        code_ = PaddedText(keys_[Column::kCode] + '"');
        for (const PaddedText& piece : kindPieces_)
            piecesMost_ = std::max(piecesMost_, piece.size());
        piecesMost_ +=
            point_.Most() + station_.Most() + stationPoint_.Most() + date_.size() + code_.size();
        piecesFit_ = std::all_of(kindPieces_.begin(), kindPieces_.end(),
                                 [](const PaddedText& piece) { return piece.Fits(); }) &&
                     point_.null.Fits() && point_.open.Fits() && station_.null.Fits() &&
                     station_.open.Fits() && stationPoint_.null.Fits() &&
                     stationPoint_.open.Fits() && date_.Fits() && code_.Fits();
        std::size_t valueKeyMost = 0;
        for (std::size_t index = 0; index < valueKeys_.size(); ++index) {
            valueKeys_[index] = PaddedText(keys_[Column::kFirstValue + index]);
            valueKeyMost = std::max(valueKeyMost, valueKeys_[index].size());
        }
        // Its key, a '[' or ',' before the value and a ']' after it, where a
        // value came twice, and the value.
        valueMost_ += valueKeyMost + 2;
        if (coordinates_)
            for (const std::size_t column : {Column::kX, Column::kY, Column::kH})
                placeMost_ += keys_[column].size() + kJsonNumberBound;
        StartFile({});
    }

    void Write(const Record& record) override { WriteRecord(record, nullptr); }
    void WritePlaced(const Record& record, const Place& place) override {
        WriteRecord(record, &place);
    }

private:
    // `place` is none for a record without coordinates, which gets nulls
    // where the writer writes them.
    void WriteRecord(const Record& record, const Place* place) {
        if (state_.fail()) Stop();
        if (record.fileMark == 0 || record.fileMark != fileMark_) [[unlikely]]
            TakeFile(record);
        const std::size_t most = Most(record);
        OutputChannel* const channel = ChannelOf(state_.rdbuf());
        char* const room = channel ? channel->RecordRoom(most) : nullptr;
        char* const at = room ? room : Line(most);
        char* const end = record.plainTexts && piecesFit_ ? WriteLine<true>(at, record, place)
                                                          : WriteOtherLine(at, record, place);
        if (!room) {
            line_.EndAt(end);
            Deliver();
        } else if (!channel->RecordEnds(end)) {
            Stop();
        }
    }

    // Most records have only plain texts, and most writers only keys that
    // fit their pieces' room: for them (kPlain) neither is asked again.
    template <bool kPlain>
    [[gnu::always_inline]] char* WriteLine(char* at, const Record& record, const Place* place) {
        at = PutText(at, fileStart_);
        at = record.line ? WriteWhole(at, *record.line) : Put(at, "null");
        const bool plain = kPlain || record.plainTexts;
        const PaddedText& kindPiece =
            record.kind ? kindPieces_[static_cast<std::size_t>(*record.kind) + 1] : kindPieces_[0];
        at = WriteText<kPlain>(PutPiece<kPlain>(at, kindPiece), record.name, plain);
        if (record.kind) {
            at = WriteTextOrNull<kPlain>(at, point_, record.point, plain);
            if (*record.kind == DeliveredKind::Observation) {
                at = WriteTextOrNull<kPlain>(at, station_, record.station, plain);
                at = WriteTextOrNull<kPlain>(at, stationPoint_, record.stationPoint, plain);
            }
        }
        at = WriteValues(at, record.values);
        if (record.date) at = WriteText<kPlain>(PutPiece<kPlain>(at, date_), *record.date, plain);
        if (record.code) at = WriteText<kPlain>(PutPiece<kPlain>(at, code_), *record.code, plain);
        if (coordinates_) at = WritePlace(at, place);
        at[0] = '}';
        at[1] = '\n';
        return at + 2;
    }

    // The rare line, kept out of the common one's way.
    [[gnu::noinline]] char* WriteOtherLine(char* at, const Record& record, const Place* place) {
        return WriteLine<false>(at, record, place);
    }

    // x, y, h: numbers, or null where there is none.
    char* WritePlace(char* at, const Place* place) const {
        const Place none;
        const Place& given = place ? *place : none;
        for (const auto& [column, value] :
             {std::pair{Column::kX, &given.x}, std::pair{Column::kY, &given.y},
              std::pair{Column::kH, &given.h}}) {
            at = Put(at, keys_[column]);
            at = *value ? WriteJsonNumber(at, **value) : Put(at, "null");
        }
        return at;
    }

    // Every piece at its longest, with the room each number may use while it
    // is written, and the room a padded piece writes past its end.
    std::size_t Most(const Record& record) const {
        // Each text's closing quote, or the one byte WriteJsonString takes
        // past its bound, where the piece before it opened it.
        std::size_t texts = record.name.size() + 6;
        if (record.point) texts += record.point->size();
        if (record.station) texts += record.station->size();
        if (record.stationPoint) texts += record.stationPoint->size();
        if (record.date) texts += record.date->size();
        if (record.code) texts += record.code->size();
        return fileStart_.size() + kWholeBound + piecesMost_ +
               (record.plainTexts ? texts : JsonStringBound(texts)) +
               record.values.size() * valueMost_ + placeMost_ + 2 +
               std::max(PaddedText::kRoom, FileStart::kRoom);
    }

    // A channel takes the line in place, made in what it holds: no copy, and
    // no lock. The buffer is looked at again only when the stream has been
    // given another.
    OutputChannel* ChannelOf(std::streambuf* buffer) {
        if (buffer != seenBuffer_) {
            seenBuffer_ = buffer;
            channel_ = dynamic_cast<OutputChannel*>(buffer);
        }
        return channel_;
    }

    char* Line(std::size_t most) {
        line_.clear();
        return line_.Room(most);
    }

    // Straight into the stream's buffer: the line is whole, and the stream
    // itself would only add a check of its state and of a stream tied to it.
    void Deliver() {
        const auto size = static_cast<std::streamsize>(line_.size());
        std::streambuf* const buffer = state_.rdbuf();
        if (!buffer || buffer->sputn(line_.data(), size) != size) Stop();
    }

    [[noreturn]] void Stop() {
        state_.setstate(std::ios::badbit);
        throw OutputStopped();
    }

    [[gnu::noinline]] void TakeFile(const Record& record) {
        if (record.file != startFile_) StartFile(record.file);
        fileMark_ = record.fileMark;
    }

    // The record's start up to its line number, which all the records of a
    // file share: the file's name escaped once for them.
    void StartFile(std::string_view file) {
        startFile_ = file;
        std::string start = keys_[Column::kFile];
        AppendJsonString(start, file);
        start += keys_[Column::kLine];
        fileStart_ = FileStart(std::move(start));
    }

    // After the piece that opened its quote. A text the record says needs
    // no escaping is only closed; WriteJsonString writes its own quotes.
    template <bool kPlain>
    static char* WriteText(char* at, std::string_view text, bool plain) {
        if (!kPlain && !plain) return WriteJsonString(at - 1, text);
        at = Put(at, text);
        *at = '"';
        return at + 1;
    }

    template <bool kPlain>
    static char* WriteTextOrNull(char* at, const TextKey& key,
                                 const std::optional<std::string_view>& text, bool plain) {
        if (!text) return PutPiece<kPlain>(at, key.null);
        return WriteText<kPlain>(PutPiece<kPlain>(at, key.open), *text, plain);
    }

    template <bool kPlain>
    static char* PutPiece(char* at, const PaddedText& piece) {
        if constexpr (kPlain) return piece.PutFitting(at);
        return PutText(at, piece);
    }

    // In the unit asked for: numbers in degrees or gon, text only for
    // D°MM'SS.s". What the columns are called changes none of it.
    char* WriteValue(char* at, Operation operation, double value) {
        if (plainValues_ || !IsAngle(operation)) return WriteJsonNumber(at, value);
        if (angles_ == AngleUnit::Gon) return WriteJsonNumber(at, GonOf(value));
        dms_.clear();
        AppendDms(dms_, value);
        return WriteJsonString(at, dms_);
    }

    char* WriteKey(char* at, Operation operation) const {
        return PutText(at, valueKeys_[static_cast<std::size_t>(operation)]);
    }

    // The module sends each value once per record; should one come twice,
    // both are kept, as an array where the first stood (WriteGrouped).
    char* WriteValues(char* at, const RecordValues& values) {
        if (values.Repeats()) [[unlikely]]
            return WriteGrouped(at, values.InOrder());
        for (const auto& [operation, value] : values.InOrder())
            at = WriteValue(WriteKey(at, operation), operation, value);
        return at;
    }

    // Each operation once, its values as an array where it came twice.
    [[gnu::noinline]] char* WriteGrouped(char* at, std::span<const RecordValues::Value> values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const Operation operation = values[i].first;
            bool seen = false;
            for (std::size_t j = 0; j < i && !seen; ++j) seen = values[j].first == operation;
            if (seen) continue;
            std::size_t count = 1;
            for (std::size_t j = i + 1; j < values.size(); ++j)
                count += values[j].first == operation ? 1u : 0u;
            at = WriteKey(at, operation);
            if (count == 1) {
                at = WriteValue(at, operation, values[i].second);
                continue;
            }
            char separator = '[';
            for (std::size_t j = i; j < values.size(); ++j) {
                if (values[j].first != operation) continue;
                *at++ = separator;
                at = WriteValue(at, operation, values[j].second);
                separator = ',';
            }
            *at++ = ']';
        }
        return at;
    }

    // The stream's state and buffer, reached once through its virtual base.
    std::ios& state_;
    const AngleUnit angles_;
    // Values go out as the module sent them: no angle to convert.
    const bool plainValues_;
    // The most a value takes written with its key, its room to write in
    // included.
    std::size_t valueMost_;
    const bool coordinates_;     // x, y, h after the record's own members
    std::size_t placeMost_ = 0;  // what they take at most, with their keys
    std::array<std::string, Column::kCount> keys_;
    std::array<PaddedText, FieldFile::kOperationCount> valueKeys_;  // keys_'s of the values
    // What follows the line number up to the name's text: the record's kind
    // and the name's key, for no kind, a station and an observation.
    std::array<PaddedText, 3> kindPieces_;
    TextKey point_;
    TextKey station_;
    TextKey stationPoint_;
    PaddedText date_;
    PaddedText code_;
    // The longest of the pieces above that one line takes, together.
    std::size_t piecesMost_ = 0;
    bool piecesFit_ = false;  // each in its room
    std::streambuf* seenBuffer_ = nullptr;
    OutputChannel* channel_ = nullptr;
    LineBuffer line_;
    std::string startFile_;
    std::uint64_t fileMark_ = 0;  // of the record that named startFile_
    FileStart fileStart_;
    std::string dms_;
};

}  // namespace

std::unique_ptr<RecordWriter> MakeJsonLinesWriter(std::ostream& out, const OutputStyle& style) {
    return std::make_unique<JsonLinesWriter>(out, style);
}

}  // namespace ReferenceHost
