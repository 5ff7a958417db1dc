#include <array>
#include <string>

#include "tools/vr08-import/output/JsonText.h"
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
    }

    void Write(const Record& record) override {
        line_.assign(keys_[Column::kFile]);
        AppendJsonString(line_, record.file);
        line_ += keys_[Column::kLine];
        if (record.line)
            AppendWhole(line_, *record.line);
        else
            line_ += "null";
        line_ += keys_[Column::kRecord];
        if (record.kind) {
            line_ += '"';
            line_ += KindName(*record.kind);
            line_ += '"';
        } else {
            line_ += "null";
        }
        line_ += keys_[Column::kName];
        AppendJsonString(line_, record.name);
        if (record.kind) {
            AppendStringOrNull(Column::kPoint, record.point);
            if (*record.kind == RecordKind::Observation)
                AppendStringOrNull(Column::kStation, record.station);
        }
        AppendValues(record);
        if (record.date) {
            line_ += keys_[Column::kDate];
            AppendJsonString(line_, *record.date);
        }
        if (record.code) {
            line_ += keys_[Column::kCode];
            AppendJsonString(line_, *record.code);
        }
        line_ += "}\n";
        out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
        if (!out_) throw OutputStopped();
    }

private:
    void AppendStringOrNull(std::size_t column, const std::optional<std::string>& text) {
        line_ += keys_[column];
        if (text)
            AppendJsonString(line_, *text);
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

    // The module sends each value once per record; should one come twice,
    // both are kept, as an array where the first stood.
    void AppendValues(const Record& record) {
        const auto& values = record.values;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string_view operation = values[i].first;
            bool seen = false;
            std::size_t count = 0;
            for (std::size_t j = 0; j < values.size(); ++j) {
                if (values[j].first != operation) continue;
                if (j < i) seen = true;
                ++count;
            }
            if (seen) continue;
            const std::size_t column = plainValues_ ? Column::kCount : ValueColumn(operation);
            if (column == Column::kCount) {
                line_ += ",\"";
                line_ += operation;
                line_ += "\":";
            } else {
                line_ += keys_[column];
            }
            if (count == 1) {
                AppendValue(operation, values[i].second);
                continue;
            }
            char separator = '[';
            for (std::size_t j = i; j < values.size(); ++j) {
                if (values[j].first != operation) continue;
                line_ += separator;
                AppendValue(operation, values[j].second);
                separator = ',';
            }
            line_ += ']';
        }
    }

    std::ostream& out_;
    const AngleUnit angles_;
    // Values go out as the module sent them, under the operations' names.
    const bool plainValues_;
    std::array<std::string, Column::kCount> keys_;
    std::string line_;
    std::string dms_;
};

}  // namespace

std::unique_ptr<RecordWriter> MakeJsonLinesWriter(std::ostream& out, const OutputStyle& style) {
    return std::make_unique<JsonLinesWriter>(out, style);
}

}  // namespace ReferenceHost
