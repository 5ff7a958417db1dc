#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "tools/vr08-import/output/CsvNumber.h"
#include "tools/vr08-import/output/OutputChannel.h"
#include "tools/vr08-import/output/RecordWriter.h"

namespace ReferenceHost {
namespace {

// After its sign, digits with at most one decimal mark among them: -5, +1.25.
bool IsSignedNumber(std::string_view text) {
    std::size_t digits = 0;
    std::size_t marks = 0;
    for (const char c : text.substr(1)) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' || c == ',')
            ++marks;
        else
            return false;
    }
    return digits > 0 && marks <= 1;
}

// A text a spreadsheet would take for a formula when it opens the file: one
// that starts with what starts a formula (=, + or -, @ for a function; and
// tab or CR, which a spreadsheet may pass over before one). A number with its
// sign runs nothing and stays a number. Asked of every text cell, so its
// first test is one look at the first character.
bool LooksLikeFormula(std::string_view text) {
    if (text.empty()) return false;
    switch (text[0]) {
        case '=':
        case '@':
        case '\t':
        case '\r':
            return true;
        case '+':
        case '-':
            return !IsSignedNumber(text);
        default:
            return false;
    }
}

// What LooksLikeFormula asks of the first character, asked first where a
// record's texts are written: most start with none of these, and need no call.
bool MayStartFormula(char first) {
    return first == '=' || first == '@' || first == '\t' || first == '\r' || first == '+' ||
           first == '-';
}

// The bytes that make a cell quoted.
std::array<bool, 256> SpecialBytes(char delimiter) {
    std::array<bool, 256> special{};
    for (const char c : {delimiter, '"', '\r', '\n'}) special[static_cast<unsigned char>(c)] = true;
    return special;
}

// A number holds digits, a sign, an exponent and the decimal mark, none of
// which the command line takes for a delimiter; where one is, a number is
// quoted as a text would be.
bool NumbersQuoted(const std::array<bool, 256>& special, char decimalMark) {
    bool quoted = special[static_cast<unsigned char>(decimalMark)];
    for (const char c : std::string_view("0123456789+-e."))
        quoted = quoted || special[static_cast<unsigned char>(c)];
    return quoted;
}

// The most a line number and a record's kind take.
constexpr std::size_t kLineBound = 11;
constexpr std::size_t kKindBound = 11;

class CsvWriter final : public RecordWriter {
public:
    CsvWriter(std::ostream& out, const OutputStyle& style)
        : out_(out),
          angles_(style.angles),
          delimiter_(style.csvDelimiter),
          decimalMark_(style.decimalComma ? ',' : '.'),
          guardFormulas_(!style.csvExactText),
          coordinates_(style.coordinates),
          special_(SpecialBytes(delimiter_)),
          numbersQuoted_(NumbersQuoted(special_, decimalMark_)),
          commonValues_(!numbersQuoted_ && angles_ != AngleUnit::Dms) {
        if (style.byteOrderMark) line_ = "\xEF\xBB\xBF";
        const std::size_t columns = coordinates_ ? Column::kCount : Column::kSent;
        for (std::size_t column = 0; column < columns; ++column) {
            if (column > 0) line_ += delimiter_;
            AppendText(style.columns.names[column]);
        }
        line_ += '\n';
        Deliver();
    }

    void Write(const Record& record) override { WritePlaced(record, Place()); }

    void WritePlaced(const Record& record, const Place& place) override {
        if (record.fileMark == 0 || record.fileMark != fileMark_) [[unlikely]]
            TakeFile(record);
        if (!WriteCommon(record, place)) WriteAny(record, place);
    }

private:
    // Most records: texts that need no quotes and start no formula, each
    // value once, as a number. Written through a pointer into room made
    // once for the record, with no check of the room per piece; false, with
    // nothing written, for any other record. A channel gives that room in
    // what it holds, as it does the JSON Lines writer: the line is not
    // copied again, nor handed through the stream and the channel's lock.
    bool WriteCommon(const Record& record, const Place& place) {
        if (!commonValues_ || !record.plainTexts || record.values.Repeats()) return false;
        if (out_.fail()) throw OutputStopped();
        const std::size_t most = fileCell_.size() + kLineBound + kKindBound + record.name.size() +
                                 Size(record.point) + Size(record.station) +
                                 Size(record.stationPoint) + Size(record.date) + Size(record.code) +
                                 FieldFile::kOperationCount * kCsvNumberBound +
                                 3 * kCsvNumberBound + Column::kCount + 1;
        OutputChannel* const channel = ChannelOf(out_.rdbuf());
        char* const inChannel = channel ? channel->RecordRoom(most) : nullptr;
        if (!inChannel && room_.size() < most) room_.resize(most);
        char* const start = inChannel ? inChannel : room_.data();
        char* at = Put(start, fileCell_);
        *at++ = delimiter_;
        if (record.line) at = std::to_chars(at, at + kLineBound, *record.line).ptr;
        *at++ = delimiter_;
        if (record.kind) at = Put(at, KindName(*record.kind));
        *at++ = delimiter_;
        if (!PutCommonText(at, record.name)) return false;
        *at++ = delimiter_;
        if (record.point && !PutCommonText(at, *record.point)) return false;
        *at++ = delimiter_;
        if (record.station && !PutCommonText(at, *record.station)) return false;
        *at++ = delimiter_;
        if (record.stationPoint && !PutCommonText(at, *record.stationPoint)) return false;
        const RecordValues& values = record.values;
        for (std::size_t index = 0; index < FieldFile::kOperationCount; ++index) {
            *at++ = delimiter_;
            const Operation operation = FieldFile::OperationAt(index);
            if (!values.Has(operation)) continue;
            double value = values.Only(operation);
            if (angles_ == AngleUnit::Gon && IsAngle(operation)) value = GonOf(value);
            at = PutCsvNumber(at, value, decimalMark_);
        }
        *at++ = delimiter_;
        if (record.date && !PutCommonText(at, *record.date)) return false;
        *at++ = delimiter_;
        if (record.code && !PutCommonText(at, *record.code)) return false;
        if (coordinates_) {
            for (const std::optional<double>& value : {place.x, place.y, place.h}) {
                *at++ = delimiter_;
                if (value) at = PutCsvNumber(at, *value, decimalMark_);
            }
        }
        *at++ = '\n';
        if (inChannel) {
            if (!channel->RecordEnds(at)) {
                out_.setstate(std::ios::badbit);
                throw OutputStopped();
            }
            return true;
        }
        out_.write(start, at - start);
        if (!out_) throw OutputStopped();
        return true;
    }

    // The buffer is looked at again only when the stream has been given another.
    OutputChannel* ChannelOf(std::streambuf* buffer) {
        if (buffer != seenBuffer_) {
            seenBuffer_ = buffer;
            channel_ = dynamic_cast<OutputChannel*>(buffer);
        }
        return channel_;
    }

    static std::size_t Size(const std::optional<std::string_view>& text) {
        return text ? text->size() : 0;
    }

    static char* Put(char* at, std::string_view text) {
        if (!text.empty()) std::memcpy(at, text.data(), text.size());
        return at + text.size();
    }

    // A plain text (no control character, no quote) is written as it is
    // unless it holds the delimiter or would be a formula.
    bool PutCommonText(char*& at, std::string_view text) const {
        if (text.empty()) return true;
        if (std::memchr(text.data(), delimiter_, text.size()) != nullptr ||
            (guardFormulas_ && MayStartFormula(text[0]) && LooksLikeFormula(text)))
            return false;
        at = Put(at, text);
        return true;
    }

    void WriteAny(const Record& record, const Place& place) {
        line_.assign(fileCell_);
        line_ += delimiter_;
        if (record.line) AppendWhole(*record.line);
        line_ += delimiter_;
        if (record.kind) line_ += KindName(*record.kind);
        line_ += delimiter_;
        AppendText(record.name);
        line_ += delimiter_;
        if (record.point) AppendText(*record.point);
        line_ += delimiter_;
        if (record.station) AppendText(*record.station);
        line_ += delimiter_;
        if (record.stationPoint) AppendText(*record.stationPoint);
        const RecordValues& values = record.values;
        for (std::size_t index = 0; index < FieldFile::kOperationCount; ++index) {
            line_ += delimiter_;
            const Operation operation = FieldFile::OperationAt(index);
            if (!values.Has(operation)) continue;
            if (values.Repeats()) [[unlikely]] {
                AppendRepeated(values, operation);
                continue;
            }
            AppendValue(operation, values.Only(operation));
        }
        line_ += delimiter_;
        if (record.date) AppendText(*record.date);
        line_ += delimiter_;
        if (record.code) AppendText(*record.code);
        if (coordinates_) {
            for (const std::optional<double>& value : {place.x, place.y, place.h}) {
                line_ += delimiter_;
                if (value) AppendNumber(*value);
            }
        }
        line_ += '\n';
        Deliver();
    }

    [[gnu::noinline]] void TakeFile(const Record& record) {
        line_.clear();
        AppendText(record.file);
        fileCell_ = line_;
        fileMark_ = record.fileMark;
    }

    // A text from the file or the user, made safe to open: a leading ' keeps
    // what would be a formula as text, the form spreadsheets document for it.
    // No delimiter is a ', so the cell is quoted as the text alone would be.
    void AppendText(std::string_view text) {
        if (!guardFormulas_ || !LooksLikeFormula(text)) {
            AppendCell(text);
            return;
        }
        guarded_.assign(1, '\'');
        guarded_ += text;
        AppendCell(guarded_);
    }

    bool NeedsQuotes(std::string_view text) const {
        for (const char c : text)
            if (special_[static_cast<unsigned char>(c)]) return true;
        return false;
    }

    // Quoted only when it must be, as RFC 4180 has it, for the delimiter in use.
    void AppendCell(std::string_view text) {
        if (!NeedsQuotes(text)) {
            line_ += text;
            return;
        }
        line_ += '"';
        for (char c : text) {
            if (c == '"') line_ += '"';
            line_ += c;
        }
        line_ += '"';
    }

    void AppendWhole(int value) {
        char buffer[16];
        line_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    }

    // A value sent twice in one record keeps both, parted by ';'.
    [[gnu::noinline]] void AppendRepeated(const RecordValues& values, Operation operation) {
        cell_.clear();
        for (const auto& [delivered, value] : values.InOrder()) {
            if (delivered != operation) continue;
            if (!cell_.empty()) cell_ += ';';
            AppendValueText(cell_, operation, value);
        }
        AppendCell(cell_);
    }

    // A coordinate: a number in no unit but metres, with the decimal mark
    // asked for; as text when it has to be.
    void AppendNumber(double value) {
        char buffer[kCsvNumberBound];
        const std::string_view text(
            buffer, static_cast<std::size_t>(PutCsvNumber(buffer, value, decimalMark_) - buffer));
        if (numbersQuoted_)
            AppendCell(text);
        else
            line_ += text;
    }

    // In the unit and with the decimal mark asked for; as text when it has to be.
    void AppendValue(Operation operation, double value) {
        if (numbersQuoted_ || (angles_ == AngleUnit::Dms && IsAngle(operation))) {
            cell_.clear();
            AppendValueText(cell_, operation, value);
            AppendCell(cell_);
            return;
        }
        if (angles_ == AngleUnit::Gon && IsAngle(operation)) value = GonOf(value);
        const std::size_t size = line_.size();
        line_.resize(size + kCsvNumberBound);
        line_.resize(static_cast<std::size_t>(
            PutCsvNumber(line_.data() + size, value, decimalMark_) - line_.data()));
    }

    void AppendValueText(std::string& out, Operation operation, double value) const {
        if (angles_ == AngleUnit::Dms && IsAngle(operation)) {
            AppendDms(out, value, decimalMark_);
            return;
        }
        if (angles_ == AngleUnit::Gon && IsAngle(operation)) value = GonOf(value);
        char buffer[kCsvNumberBound];
        out.append(buffer, PutCsvNumber(buffer, value, decimalMark_));
    }

    void Deliver() {
        out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
        // Checked after every line, though a buffered stream may show a failed write only at a
        // later one.
        if (!out_) throw OutputStopped();
    }

    std::ostream& out_;
    const AngleUnit angles_;
    const char delimiter_;
    const char decimalMark_;
    const bool guardFormulas_;
    const bool coordinates_;               // x, y, h after the record's own cells
    const std::array<bool, 256> special_;  // what makes a cell quoted
    const bool numbersQuoted_;             // a number may hold one of them
    const bool commonValues_;              // every value a number as it is
    std::string room_;                     // WriteCommon's, where no channel gives room
    std::streambuf* seenBuffer_ = nullptr;
    OutputChannel* channel_ = nullptr;  // out_'s buffer, when it is one
    std::string line_;
    std::string cell_;
    std::string guarded_;         // a text with the ' before it
    std::string fileCell_;        // every record's first: the file's name, made once a file
    std::uint64_t fileMark_ = 0;  // of the record that made fileCell_
};

}  // namespace

std::unique_ptr<RecordWriter> MakeCsvWriter(std::ostream& out, const OutputStyle& style) {
    return std::make_unique<CsvWriter>(out, style);
}

}  // namespace ReferenceHost
