#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/vr08-import/output/JsonText.h"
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

// Object members in a fixed order: file, line, record, name, point, station,
// the values in the order their operations first came, date, code.
class JsonLinesWriter final : public RecordWriter {
public:
    JsonLinesWriter(std::ostream& out, const OutputStyle& style)
        : out_(out),
          angles_(style.angles),
          plainValues_(!style.columns.valuesRenamed && style.angles == AngleUnit::Degrees) {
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
        for (std::string& piece : kindPieces_) piece += keys_[Column::kName];
    }

    void Write(const Record& record) override {
        line_.assign(FileStart(record.file));
        if (record.line)
            AppendLineNumber(*record.line);
        else
            line_ += "null";
        line_ += kindPieces_[record.kind ? static_cast<std::size_t>(*record.kind) + 1 : 0];
        const bool plain = record.plainTexts;
        AppendText(record.name, plain);
        if (record.kind) {
            AppendTextOrNull(Column::kPoint, record.point, plain);
            if (*record.kind == DeliveredKind::Observation)
                AppendTextOrNull(Column::kStation, record.station, plain);
        }
        AppendValues(record);
        if (record.date) {
            line_ += keys_[Column::kDate];
            AppendText(*record.date, plain);
        }
        if (record.code) {
            line_ += keys_[Column::kCode];
            AppendText(*record.code, plain);
        }
        line_ += "}\n";
        Deliver();
    }

private:
    // Straight into the stream's buffer: the line is whole, and the stream
    // itself would only add a check of its state and of a stream tied to it.
    void Deliver() {
        const auto size = static_cast<std::streamsize>(line_.size());
        std::streambuf* const buffer = out_.rdbuf();
        if (!out_ || !buffer || buffer->sputn(line_.data(), size) != size) {
            out_.setstate(std::ios::badbit);
            throw OutputStopped();
        }
    }

    // Its digits straight into the line.
    void AppendLineNumber(int line) {
        constexpr std::size_t kMostDigits = 11;  // "-2147483648"
        char* const at = line_.Room(kMostDigits);
        line_.EndAt(std::to_chars(at, at + kMostDigits, line).ptr);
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
    void AppendText(std::string_view text, bool plain) {
        if (!plain) {
            AppendJsonString(line_, text);
            return;
        }
        char* at = line_.Room(text.size() + 2);
        *at++ = '"';
        at = std::copy(text.begin(), text.end(), at);
        *at++ = '"';
        line_.EndAt(at);
    }

    void AppendTextOrNull(std::size_t column, const std::optional<std::string_view>& text,
                          bool plain) {
        line_ += keys_[column];
        if (text)
            AppendText(*text, plain);
        else
            line_ += "null";
    }

    // Under the name the user gave it, and in the unit asked for.
    void AppendValue(std::string_view operation, double value) {
        if (plainValues_ || !IsAngle(operation)) {
            AppendJsonNumber(line_, value);
        } else if (angles_ == AngleUnit::Gon) {
            AppendJsonNumber(line_, GonOf(value));
        } else {
            dms_.clear();
            AppendDms(dms_, value);
            AppendJsonString(line_, dms_);
        }
    }

    // The member's name: the operation's, or the one the user gave it.
    void AppendKey(std::string_view operation) {
        const std::size_t column = plainValues_ ? Column::kCount : ValueColumn(operation);
        if (column == Column::kCount) {
            line_ += ",\"";
            line_ += operation;
            line_ += "\":";
        } else {
            line_ += keys_[column];
        }
    }

    // The module sends each value once per record; should one come twice,
    // both are kept, as an array where the first stood.
    void AppendValues(const Record& record) {
        const auto& values = record.values;
        if (!RepeatsOperation(values)) {
            for (const auto& [operation, value] : values) {
                if (plainValues_) {
                    AppendMember(operation, value);
                } else {
                    AppendKey(operation);
                    AppendValue(operation, value);
                }
            }
            return;
        }
        AppendGrouped(values);
    }

    // Each operation once, its values as an array where it came twice.
    void AppendGrouped(const std::vector<std::pair<std::string_view, double>>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string_view operation = values[i].first;
            bool seen = false;
            for (std::size_t j = 0; j < i && !seen; ++j)
                seen = SameOperation(values[j].first, operation);
            if (seen) continue;
            std::size_t count = 1;
            for (std::size_t j = i + 1; j < values.size(); ++j)
                count += SameOperation(values[j].first, operation) ? 1u : 0u;
            AppendKey(operation);
            if (count == 1) {
                AppendValue(operation, values[i].second);
                continue;
            }
            char separator = '[';
            for (std::size_t j = i; j < values.size(); ++j) {
                if (!SameOperation(values[j].first, operation)) continue;
                line_ += separator;
                AppendValue(operation, values[j].second);
                separator = ',';
            }
            line_ += ']';
        }
    }

    // Whether an operation comes twice. Each name marks one bit of 64 chosen
    // by its length and last letter, which tell the module's operations
    // apart: names are compared only where two mark the same bit.
    static bool RepeatsOperation(const std::vector<std::pair<std::string_view, double>>& values) {
        std::uint64_t marked = 0;
        bool collided = false;
        for (const auto& value : values) {
            const std::string_view operation = value.first;
            const std::size_t last =
                operation.empty() ? 0 : static_cast<unsigned char>(operation.back());
            const std::uint64_t bit = std::uint64_t{1} << ((operation.size() * 7 + last) % 64);
            collided = collided || (marked & bit) != 0;
            marked |= bit;
        }
        if (!collided) return false;
        for (std::size_t i = 1; i < values.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (SameOperation(values[j].first, values[i].first)) return true;
        return false;
    }

    // ,"operation":value, the usual case, in one piece.
    void AppendMember(std::string_view operation, double value) {
        constexpr std::string_view kOpen = ",\"";
        constexpr std::string_view kClose = "\":";
        char* at = line_.Room(kOpen.size() + operation.size() + kClose.size() + kJsonNumberBound);
        at = std::copy(kOpen.begin(), kOpen.end(), at);
        at = std::copy(operation.begin(), operation.end(), at);
        at = std::copy(kClose.begin(), kClose.end(), at);
        line_.EndAt(WriteJsonNumber(at, value));
    }

    std::ostream& out_;
    const AngleUnit angles_;
    // Values go out as the module sent them, under the operations' names.
    const bool plainValues_;
    std::array<std::string, Column::kCount> keys_;
    // What follows the line number up to the name's value: the record's kind
    // and the name's key, for no kind, a station and an observation.
    std::array<std::string, 3> kindPieces_;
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
