#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tools/vr08-import/output/JsonText.h"
#include "tools/vr08-import/output/OutputChannel.h"
#include "tools/vr08-import/output/PutText.h"
#include "tools/vr08-import/output/RecordWriter.h"

namespace ReferenceHost {

namespace {

// The operations' names differ mostly in their last letter (SetAngleA,
// SetAngleB), which settles most comparisons without a call.
bool SameOperation(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.data() == b.data()) return true;
    return (a.empty() || a.back() == b.back()) && a == b;
}

// Each member's name, quoted and followed by ':', made once.
std::string Key(const ColumnNames& columns, std::size_t column) {
    std::string key;
    AppendJsonString(key, columns.names[column]);
    key += ':';
    return key;
}

char* Put(char* at, std::string_view text) { return PutText(at, text); }

// The most bytes a text takes in the line: only quoted where the record says
// it needs no escaping.
std::size_t TextBound(std::string_view text, bool plain) {
    return plain ? text.size() + 2 : JsonStringBound(text.size());
}

std::size_t TextOrNullBound(const std::optional<std::string_view>& text, bool plain) {
    return text ? TextBound(*text, plain) : 4;
}

// The longest angle as text ("-256204778801521°00'00.0\"" and some to spare).
constexpr std::size_t kDmsMost = 40;

// Object members in a fixed order: file, line, record, name, point, station,
// the values in the order their operations first came, date, code.
//
// Each record makes room once for the most its pieces can take, found from
// their sizes, and every piece is then written through a pointer: a check of
// the room per piece costs more than the sums.
class JsonLinesWriter final : public RecordWriter {
public:
    JsonLinesWriter(std::ostream& out, const OutputStyle& style)
        : out_(out),
          angles_(style.angles),
          plainValues_(!style.columns.valuesRenamed && style.angles == AngleUnit::Degrees),
          valueMost_(plainValues_ ? kJsonNumberBound
                                  : std::max(kJsonNumberBound, JsonStringBound(kDmsMost))) {
        for (std::size_t column = 0; column < Column::kCount; ++column) {
            keys_[column] = column == Column::kFile ? '{' : ',';
            keys_[column] += Key(style.columns, column);
        }
        kindPieces_[0] = keys_[Column::kRecord] + "null";
        for (const DeliveredKind kind : {DeliveredKind::Station, DeliveredKind::Observation}) {
            std::string& piece = kindPieces_[static_cast<std::size_t>(kind) + 1];
            piece = keys_[Column::kRecord] + '"';
            piece += KindName(kind);
            piece += '"';
        }
        for (std::string& piece : kindPieces_) {
            piece += keys_[Column::kName];
            kindMost_ = std::max(kindMost_, piece.size());
        }
        for (std::size_t column = Column::kFirstValue; column < Column::kDate; ++column)
            valueKeyMost_ = std::max(valueKeyMost_, keys_[column].size());
        for (const std::size_t column :
             {Column::kPoint, Column::kStation, Column::kDate, Column::kCode})
            textKeysMost_ += keys_[column].size();
    }

    void Write(const Record& record) override {
        if (!out_) Stop();
        const std::string& start = FileStart(record.file);
        const Shape shape = ShapeOf(record, start.size());
        OutputChannel* const channel = ChannelOf(out_.rdbuf());
        char* const room = channel ? channel->RecordRoom(shape.most) : nullptr;
        char* const end = WriteLine(room ? room : Line(shape.most), record, start, shape);
        if (!room) {
            line_.EndAt(end);
            Deliver();
        } else if (!channel->RecordEnds(end)) {
            Stop();
        }
    }

private:
    struct Shape {
        std::size_t most;  // the most the record's line can take
        bool repeatsOperation;
    };

    char* WriteLine(char* at, const Record& record, const std::string& start, const Shape& shape) {
        at = Put(at, start);
        at = record.line ? WriteWhole(at, *record.line) : Put(at, "null");
        at = Put(at, kindPieces_[record.kind ? static_cast<std::size_t>(*record.kind) + 1 : 0]);
        const bool plain = record.plainTexts;
        at = WriteText(at, record.name, plain);
        if (record.kind) {
            at = WriteTextOrNull(at, Column::kPoint, record.point, plain);
            if (*record.kind == DeliveredKind::Observation)
                at = WriteTextOrNull(at, Column::kStation, record.station, plain);
        }
        at = shape.repeatsOperation ? WriteGrouped(at, record.values)
                                    : WriteValues(at, record.values);
        if (record.date) at = WriteText(Put(at, keys_[Column::kDate]), *record.date, plain);
        if (record.code) at = WriteText(Put(at, keys_[Column::kCode]), *record.code, plain);
        return Put(at, "}\n");
    }

    // Every piece at its longest, with the room each number may use while it
    // is written; and whether an operation comes twice, found in the same
    // pass over the values.
    Shape ShapeOf(const Record& record, std::size_t startSize) const {
        const bool plain = record.plainTexts;
        std::size_t most =
            startSize + kWholeBound + kindMost_ + TextBound(record.name, plain) + textKeysMost_ +
            TextOrNullBound(record.point, plain) + TextOrNullBound(record.station, plain) +
            TextOrNullBound(record.date, plain) + TextOrNullBound(record.code, plain) + 2;
        // Each name marks one bit of 64 chosen by its length and last letter,
        // which tell the module's operations apart: names are compared only
        // where two mark the same bit.
        std::uint64_t marked = 0;
        bool collided = false;
        for (const auto& value : record.values) {
            const std::string_view operation = value.first;
            // Its key, the operation's own or the longest given, a '[' or ','
            // before it, a ']' after it, and the value.
            most += std::max(valueKeyMost_, operation.size() + 4) + 2 + valueMost_;
            const std::size_t last =
                operation.empty() ? 0 : static_cast<unsigned char>(operation.back());
            const std::uint64_t bit = std::uint64_t{1} << ((operation.size() * 7 + last) % 64);
            collided = collided || (marked & bit) != 0;
            marked |= bit;
        }
        return {most, collided && RepeatsOperation(record.values)};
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
        std::streambuf* const buffer = out_.rdbuf();
        if (!buffer || buffer->sputn(line_.data(), size) != size) Stop();
    }

    [[noreturn]] void Stop() {
        out_.setstate(std::ios::badbit);
        throw OutputStopped();
    }

    // The record's start up to its line number, which all the records of a
    // file share: the file's name escaped once for them.
    const std::string& FileStart(const std::string& file) {
        if (file != startFile_ || fileStart_.empty()) {
            startFile_ = file;
            fileStart_.assign(keys_[Column::kFile]);
            AppendJsonString(fileStart_, file);
            fileStart_ += keys_[Column::kLine];
        }
        return fileStart_;
    }

    // A text the record says needs no escaping is only quoted.
    static char* WriteText(char* at, std::string_view text, bool plain) {
        if (!plain) return WriteJsonString(at, text);
        *at++ = '"';
        at = Put(at, text);
        *at++ = '"';
        return at;
    }

    char* WriteTextOrNull(char* at, std::size_t column, const std::optional<std::string_view>& text,
                          bool plain) const {
        at = Put(at, keys_[column]);
        return text ? WriteText(at, *text, plain) : Put(at, "null");
    }

    // Under the name the user gave it, and in the unit asked for.
    char* WriteValue(char* at, std::string_view operation, double value) {
        if (plainValues_ || !IsAngle(operation)) return WriteJsonNumber(at, value);
        if (angles_ == AngleUnit::Gon) return WriteJsonNumber(at, GonOf(value));
        dms_.clear();
        AppendDms(dms_, value);
        return WriteJsonString(at, dms_);
    }

    // The member's name: the operation's, or the one the user gave it.
    char* WriteKey(char* at, std::string_view operation) const {
        const std::size_t column = plainValues_ ? Column::kCount : ValueColumn(operation);
        if (column != Column::kCount) return Put(at, keys_[column]);
        at = Put(at, ",\"");
        at = Put(at, operation);
        return Put(at, "\":");
    }

    // The module sends each value once per record; should one come twice,
    // both are kept, as an array where the first stood (WriteGrouped).
    char* WriteValues(char* at, const std::vector<std::pair<std::string_view, double>>& values) {
        for (const auto& [operation, value] : values)
            at = WriteValue(WriteKey(at, operation), operation, value);
        return at;
    }

    // Each operation once, its values as an array where it came twice.
    char* WriteGrouped(char* at, const std::vector<std::pair<std::string_view, double>>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string_view operation = values[i].first;
            bool seen = false;
            for (std::size_t j = 0; j < i && !seen; ++j)
                seen = SameOperation(values[j].first, operation);
            if (seen) continue;
            std::size_t count = 1;
            for (std::size_t j = i + 1; j < values.size(); ++j)
                count += SameOperation(values[j].first, operation) ? 1u : 0u;
            at = WriteKey(at, operation);
            if (count == 1) {
                at = WriteValue(at, operation, values[i].second);
                continue;
            }
            char separator = '[';
            for (std::size_t j = i; j < values.size(); ++j) {
                if (!SameOperation(values[j].first, operation)) continue;
                *at++ = separator;
                at = WriteValue(at, operation, values[j].second);
                separator = ',';
            }
            *at++ = ']';
        }
        return at;
    }

    // Whether an operation comes twice.
    static bool RepeatsOperation(const std::vector<std::pair<std::string_view, double>>& values) {
        for (std::size_t i = 1; i < values.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (SameOperation(values[j].first, values[i].first)) return true;
        return false;
    }

    std::ostream& out_;
    const AngleUnit angles_;
    // Values go out as the module sent them, under the operations' names.
    const bool plainValues_;
    // The most a value takes written, its room to write in included.
    const std::size_t valueMost_;
    std::array<std::string, Column::kCount> keys_;
    // What follows the line number up to the name's value: the record's kind
    // and the name's key, for no kind, a station and an observation.
    std::array<std::string, 3> kindPieces_;
    std::size_t kindMost_ = 0;
    // The longest key of a value column, and the keys of point, station,
    // date and code together.
    std::size_t valueKeyMost_ = 0;
    std::size_t textKeysMost_ = 0;
    std::streambuf* seenBuffer_ = nullptr;
    OutputChannel* channel_ = nullptr;
    LineBuffer line_;
    std::string startFile_;
    std::string fileStart_;
    std::string dms_;
};

}  // namespace

std::unique_ptr<RecordWriter> MakeJsonLinesWriter(std::ostream& out, const OutputStyle& style) {
    return std::make_unique<JsonLinesWriter>(out, style);
}

}  // namespace ReferenceHost
