/*
 * Reads one line of the surveyed file again and answers questions about it from members that hold
 * its bytes, text and fields. Every query passes through Bytes, which drops what was derived from
 * the line before when another number is asked for; each form is then made at most once a line.
 * Text and Fields decode the whole line, while Find cuts the raw bytes and decodes only the fields
 * it looks at. NextFile must be called between files, or the same line number would still give the
 * old file's bytes.
 */
#include "tools/vr08-import/inspect/RefusalSource.h"

#include <algorithm>
#include <cstring>

#include "fieldfile/Fields.h"
#include "fieldfile/RecordLayout.h"
#include "platform/AnsiText.h"
#include "platform/Utf8.h"

namespace ReferenceHost {

using namespace FieldFile::RecordField;
using FieldFile::TypeCode::kSubtype;

std::optional<ValueSource> RefusalSource::Find(int line, DeliveredKind kind,
                                               std::size_t converted) {
    const std::optional<std::string_view> bytes = Bytes(line);
    if (!bytes) return std::nullopt;
    if (!cut_) {
        // The text ends at a zero byte, as the module reads it.
        const std::string_view text = bytes->substr(0, std::strlen(bytes->data()));
        cuts_.clear();
        // "a||b" gives the cuts (0,1), (2,2) and (3,4); an empty line gives one empty field.
        for (std::size_t start = 0;;) {
            const std::size_t stop = text.find('|', start);
            cuts_.emplace_back(start, stop == std::string_view::npos ? text.size() : stop);
            if (stop == std::string_view::npos) break;
            start = stop + 1;
        }
        // No record's value lies past its tenth field.
        const std::size_t kept = std::min(cuts_.size(), kThirdDistance + 1);
        // Strings of the line before may remain here; the flags reset below keep them from being
        // used.
        valueFields_.resize(kept);
        decodedField_.assign(kept, false);
        cut_ = true;
    }
    // The line may no longer be the record the module read: its own type
    // code tells the subtype.
    wchar_t subtype = L'\0';
    if (cuts_.size() > kTypeCode) {
        const std::wstring& typeCode = FieldText(kTypeCode);
        if (typeCode.size() > kSubtype) subtype = typeCode[kSubtype];
    }
    const FieldFile::RecordKind record = kind == DeliveredKind::Station
                                             ? FieldFile::RecordKind::Station
                                             : FieldFile::RecordKind::Observation;
    std::size_t seen = 0;
    for (const FieldFile::ValueField& value : FieldFile::ValueFieldsOf(record, subtype)) {
        // A position the line is too short for is passed over without counting, like an empty
        // field.
        if (value.position >= valueFields_.size()) continue;
        const std::wstring& field = FieldText(value.position);
        if (field.empty()) continue;
        // With fields "", "12.5" and "3.0", `converted` 1 finds "3.0".
        if (seen++ == converted) return ValueSource{value.operation, Platform::ToUtf8(field)};
    }
    return std::nullopt;
}

// `index` must lie below the size of `valueFields_`. The reference holds while the line stays
// current, as only a new cut resizes the vector.
const std::wstring& RefusalSource::FieldText(std::size_t index) {
    if (!decodedField_[index]) {
        DecodeField(index, valueFields_[index]);
        decodedField_[index] = true;
    }
    return valueFields_[index];
}

void RefusalSource::DecodeField(std::size_t index, std::wstring& out) {
    auto [start, stop] = cuts_[index];
    // ASCII blanks at either end are the module's blanks in every code page:
    // trimmed before decoding, they cost none; the rest after.
    const std::string_view bytes = *bytes_;
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (start < stop && blank(bytes[start])) ++start;
    while (stop > start && blank(bytes[stop - 1])) --stop;
    fieldBytes_.assign(bytes.substr(start, stop - start));
    if (!decoder_) decoder_.emplace();
    decoder_->Decode(fieldBytes_, out);
    const std::wstring_view trimmed = FieldFile::FieldAt(out, 0);
    // Leaves early because an empty view need not point into `out`, which the subtraction below
    // relies on.
    if (trimmed.empty()) {
        out.clear();
        return;
    }
    const auto first = static_cast<std::size_t>(trimmed.data() - out.data());
    // The tail goes first, while `first` still counts from the old beginning: a field at 1 of
    // length 2 is cut at 3, then loses 1 in front.
    out.erase(first + trimmed.size());
    out.erase(0, first);
}

std::optional<std::string> RefusalSource::Point(int line) {
    const std::wstring* text = Text(line);
    if (!text) return std::nullopt;
    std::string point;
    Platform::AppendUtf8(point, FieldFile::FieldAt(*text, kPointNumber));
    return point;
}

std::optional<std::string_view> RefusalSource::Bytes(int line) {
    // Keeps `kNone` from matching `line_` below and a negative number from becoming a huge index.
    if (line < 0) return std::nullopt;
    if (line != line_) {
        // Set before the read, so a line that failed is not tried again while it stays current.
        line_ = line;
        bytes_ = file_.Line(static_cast<std::size_t>(line));
        decoded_ = split_ = cut_ = false;
    }
    return bytes_;
}

const std::wstring* RefusalSource::Text(int line) {
    const std::optional<std::string_view> bytes = Bytes(line);
    if (!bytes) return nullptr;
    if (!decoded_) {
        if (!decoder_) decoder_.emplace();
        // Only the pointer is passed, so the text ends at the first zero byte.
        decoder_->Decode(bytes->data(), text_);
        decoded_ = true;
    }
    return &text_;
}

const std::vector<std::wstring>* RefusalSource::Fields(int line) {
    const std::wstring* text = Text(line);
    if (!text) return nullptr;
    if (!split_) {
        FieldFile::SplitFields(*text, fields_);
        split_ = true;
    }
    return &fields_;
}

}  // namespace ReferenceHost
