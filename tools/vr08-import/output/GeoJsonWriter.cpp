#include "tools/vr08-import/output/GeoJsonWriter.h"

#include <cmath>
#include <ostream>
#include <variant>

#include "tools/vr08-import/output/JsonText.h"
#include "tools/vr08-import/output/RecordWriter.h"

namespace ReferenceHost {

namespace {

std::string Key(std::string_view name) {
    std::string key;
    AppendJsonString(key, name);
    key += ':';
    return key;
}

}  // namespace

std::string GeoJsonCrsName(std::string_view name) {
    constexpr std::string_view kEpsg = "EPSG:";
    const std::string_view number = name.substr(std::min(name.size(), kEpsg.size()));
    if (name.starts_with(kEpsg) && !number.empty() &&
        number.find_first_not_of("0123456789") == std::string_view::npos)
        return "urn:ogc:def:crs:EPSG::" + std::string(number);
    return std::string(name);
}

GeoJsonWriter::GeoJsonWriter(std::ostream& out, const GeoJsonOptions& options)
    : out_(out),
      featureStart_("{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":["),
      recordKey_(Key(options.record)),
      pointKey_(',' + Key(options.point)),
      codeKey_(',' + Key(options.code)) {
    std::string head = "{\"type\":\"FeatureCollection\",";
    if (!options.crs.empty()) {
        head += "\"crs\":{\"type\":\"name\",\"properties\":{\"name\":";
        AppendJsonString(head, GeoJsonCrsName(options.crs));
        head += "}},";
    }
    head += "\"features\":[\n";
    out_ << head;
}

bool GeoJsonWriter::Write(const SurveyPoint& point) {
    if (!out_) throw OutputStopped();
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || (point.h && !std::isfinite(*point.h)))
        return false;
    line_.clear();
    if (!first_) line_ += ",\n";
    first_ = false;
    line_ += featureStart_;
    AppendJsonNumber(line_, point.y);
    line_ += ',';
    AppendJsonNumber(line_, point.x);
    if (point.h) {
        line_ += ',';
        AppendJsonNumber(line_, *point.h);
    }
    line_ += "]},\"properties\":{";
    line_ += recordKey_;
    line_ += point.kind == PointKind::Station ? "\"station\"" : "\"observation\"";
    line_ += pointKey_;
    AppendJsonString(line_, point.point);
    line_ += codeKey_;
    if (point.code)
        AppendJsonString(line_, *point.code);
    else
        line_ += "null";
    if (columnKeys_.size() < point.columns.size()) columnKeys_.resize(point.columns.size());
    for (std::size_t index = 0; index < point.columns.size(); ++index) {
        const PointColumn& column = point.columns[index];
        ColumnKey& key = columnKeys_[index];
        if (key.name != column.name) {
            key.name = column.name;
            key.key = ',' + Key(column.name);
        }
        line_ += key.key;
        if (const double* number = std::get_if<double>(&column.value))
            AppendJsonNumber(line_, *number);
        else if (const int* whole = std::get_if<int>(&column.value))
            AppendWhole(line_, *whole);
        else if (const std::string_view* text = std::get_if<std::string_view>(&column.value))
            AppendJsonString(line_, *text);
        else
            line_ += "null";
    }
    line_ += "}}";
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
    if (!out_) throw OutputStopped();
    return true;
}

void GeoJsonWriter::Close() {
    out_ << (first_ ? "]}\n" : "\n]}\n");
    out_.flush();
    if (!out_) throw OutputStopped();
}

}  // namespace ReferenceHost
