#include "tools/vr08-import/output/DxfWriter.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "tools/vr08-import/output/JsonNumber.h"
#include "tools/vr08-import/output/RecordWriter.h"

namespace ReferenceHost {

namespace {

// The point number's text: this high, in drawing units (metres), and this
// far to the north-east of its point, so that it stands clear of the mark.
constexpr double kTextHeight = 0.5;
constexpr double kTextOffset = 0.2;

// A group code and its value, each on a line of its own; codes are right
// aligned in three places, as CAD programs write them.
void Group(LineBuffer& line, std::string_view code, std::string_view value) {
    line += code;
    line += '\n';
    line += value;
    line += '\n';
}

// Numbers in the shortest digits that read back as the same double, as the
// JSON Lines output writes them: coordinates lose nothing, and the same
// record gives the same digits in every format.
void Number(LineBuffer& line, std::string_view code, double value) {
    line += code;
    line += '\n';
    AppendJsonNumber(line, value);
    line += '\n';
}

void Coordinates(LineBuffer& line, double east, double north, double height) {
    Number(line, " 10", east);
    Number(line, " 20", north);
    Number(line, " 30", height);
}

}  // namespace

DxfWriter::DxfWriter(std::ostream& out, std::iostream& entities, DxfCodePage page)
    : out_(out), entities_(entities), page_(page), layers_(page) {}

void DxfWriter::PutLayerText(std::string_view layer) {
    if (layer.data() != lastLayer_.data() || layer.size() != lastLayer_.size()) {
        lastLayer_ = layer;
        lastLayerText_.clear();
        AppendDxfText(lastLayerText_, layer, page_);
    }
    Group(line_, "  8", lastLayerText_);
}

bool DxfWriter::Write(const SurveyPoint& point) {
    if (!entities_) throw OutputStopped();
    const double height = point.h.value_or(0.0);
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(height)) return false;
    const double place[3] = {point.y, point.x, height};
    for (int axis = 0; axis < 3; ++axis) {
        least_[axis] = any_ ? std::min(least_[axis], place[axis]) : place[axis];
        most_[axis] = any_ ? std::max(most_[axis], place[axis]) : place[axis];
    }
    any_ = true;
    const std::string_view layer = layers_.LayerOf(point.kind, point.code);
    line_.clear();
    Group(line_, "  0", "POINT");
    PutLayerText(layer);
    Coordinates(line_, point.y, point.x, height);
    // A point without a number has no text: CAD programs drop an empty one.
    if (!point.point.empty()) {
        Group(line_, "  0", "TEXT");
        PutLayerText(layer);
        Coordinates(line_, point.y + kTextOffset, point.x + kTextOffset, height);
        Number(line_, " 40", kTextHeight);
        text_.clear();
        AppendDxfText(text_, point.point, page_);
        Group(line_, "  1", text_);
    }
    entities_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
    if (!entities_) throw OutputStopped();
    return true;
}

void DxfWriter::Close() {
    entities_.flush();
    if (!entities_) throw OutputStopped();
    LineBuffer head;
    Group(head, "  0", "SECTION");
    Group(head, "  2", "HEADER");
    Group(head, "  9", "$ACADVER");
    Group(head, "  1", "AC1009");
    Group(head, "  9", "$DWGCODEPAGE");
    Group(head, "  3", DxfCodePageName(page_));
    if (any_) {
        Group(head, "  9", "$EXTMIN");
        Coordinates(head, least_[0], least_[1], least_[2]);
        Group(head, "  9", "$EXTMAX");
        Coordinates(head, most_[0], most_[1], most_[2]);
    }
    Group(head, "  0", "ENDSEC");
    Group(head, "  0", "SECTION");
    Group(head, "  2", "TABLES");
    // The line type and text style that the layers and texts name.
    Group(head, "  0", "TABLE");
    Group(head, "  2", "LTYPE");
    Group(head, " 70", "1");
    Group(head, "  0", "LTYPE");
    Group(head, "  2", "CONTINUOUS");
    Group(head, " 70", "0");
    Group(head, "  3", "Solid line");
    Group(head, " 72", "65");
    Group(head, " 73", "0");
    Group(head, " 40", "0.0");
    Group(head, "  0", "ENDTAB");
    const std::vector<std::string_view>& used = layers_.Used();
    Group(head, "  0", "TABLE");
    Group(head, "  2", "LAYER");
    Group(head, " 70", std::to_string(used.size() + 1));
    std::string name;
    const auto layer = [&](std::string_view utf8) {
        name.clear();
        AppendDxfText(name, utf8, page_);
        Group(head, "  0", "LAYER");
        Group(head, "  2", name);
        Group(head, " 70", "0");
        Group(head, " 62", "7");
        Group(head, "  6", "CONTINUOUS");
    };
    layer("0");
    for (const std::string_view used_layer : used) layer(used_layer);
    Group(head, "  0", "ENDTAB");
    Group(head, "  0", "TABLE");
    Group(head, "  2", "STYLE");
    Group(head, " 70", "1");
    Group(head, "  0", "STYLE");
    Group(head, "  2", "STANDARD");
    Group(head, " 70", "0");
    Group(head, " 40", "0.0");
    Group(head, " 41", "1.0");
    Group(head, " 50", "0.0");
    Group(head, " 71", "0");
    Group(head, " 42", "0.2");
    Group(head, "  3", "txt");
    Group(head, "  4", "");
    Group(head, "  0", "ENDTAB");
    Group(head, "  0", "ENDSEC");
    Group(head, "  0", "SECTION");
    Group(head, "  2", "BLOCKS");
    Group(head, "  0", "ENDSEC");
    Group(head, "  0", "SECTION");
    Group(head, "  2", "ENTITIES");
    out_.write(head.data(), static_cast<std::streamsize>(head.size()));
    // An empty stream's buffer, copied, would fail the output: nothing to copy.
    if (any_) {
        entities_.seekg(0);
        out_ << entities_.rdbuf();
    }
    out_ << "  0\nENDSEC\n  0\nEOF\n";
    out_.flush();
    if (!out_) throw OutputStopped();
}

}  // namespace ReferenceHost
