#include "tools/vr08-import/inspect/RefusalSource.h"

#include <utility>

#include "fieldfile/Fields.h"
#include "fieldfile/RecordLayout.h"
#include "platform/AnsiText.h"
#include "platform/Utf8.h"

namespace ReferenceHost {

void RefusalSource::SetFile(std::wstring path) {
    path_ = std::move(path);
    byEnds_.reset();
    reader_.reset();
    unopened_ = false;
    next_ = 0;
}

void RefusalSource::UseLineEnds(std::filesystem::path path, LineEnds ends) {
    if (reader_ || next_ != 0 || !ends.IsComplete()) return;
    byEnds_ = std::make_unique<LineEndReader>(std::move(path), std::move(ends));
}

// A record refuses few of its texts, and its line is cut once for them all:
// the fields are looked at where the last cut left them, not copied.
std::optional<ValueSource> RefusalSource::Find(int line, DeliveredKind kind,
                                               std::size_t converted) {
    using namespace FieldFile;
    const std::vector<std::wstring>* fields = CutLine(line);
    if (!fields) return std::nullopt;
    // The line may no longer be the record the module read.
    const std::size_t typeCode = RecordField::kTypeCode;
    const wchar_t subtype =
        fields->size() > typeCode && (*fields)[typeCode].size() > TypeCode::kSubtype
            ? (*fields)[typeCode][TypeCode::kSubtype]
            : L'\0';
    const RecordKind record =
        kind == DeliveredKind::Station ? RecordKind::Station : RecordKind::Observation;
    std::size_t seen = 0;
    for (const ValueField& value : ValueFieldsOf(record, subtype)) {
        if (value.position >= fields->size() || (*fields)[value.position].empty()) continue;
        if (seen++ == converted)
            return ValueSource{value.operation, Platform::ToUtf8((*fields)[value.position])};
    }
    return std::nullopt;
}

// Lines come in the order of the file, and a record may refuse several of
// its texts: the last line read is kept, and only a line before it opens the
// file afresh.
std::optional<std::string_view> RefusalSource::BytesAfterMoving(int line) {
    if (line < 0 || unopened_) return std::nullopt;
    if (byEnds_) {
        // Lines skipped ahead are cut in turn too.
        while (line > next_ && byEnds_->NextLine(lastBytes_)) ++next_;
        if (line == next_ && byEnds_->NextLine(lastBytes_)) {
            ++next_;
            decoded_ = split_ = false;
            return lastBytes_;
        }
        // An earlier line, the end of the file, or a file no longer as the
        // survey saw it: from here on read the usual way, from the start.
        const bool ended = line >= next_ && !byEnds_->Lost();
        byEnds_.reset();
        next_ = 0;
        if (ended) return std::nullopt;
    }
    // The line after the last one read did not come: the file ended or failed.
    if (reader_ && line == next_) {
        reader_.reset();
        return std::nullopt;
    }
    if (!reader_ || line < next_) {
        reader_ = std::make_unique<Platform::TextFileReader>(path_);
        next_ = 0;
        if (!reader_->IsOpen()) {
            reader_.reset();
            unopened_ = true;
            return std::nullopt;
        }
    }
    for (; next_ <= line; ++next_) {
        if (!reader_->ReadLine(lastBytes_)) {
            reader_.reset();
            return std::nullopt;
        }
    }
    decoded_ = split_ = false;
    return lastBytes_;
}

const std::wstring* RefusalSource::Text(int line) {
    const std::optional<std::string_view> bytes = Bytes(line);
    if (!bytes) return nullptr;
    if (!decoded_) {
        Platform::AnsiDecoder().Decode(bytes->data(), lastText_);
        decoded_ = true;
    }
    return &lastText_;
}

const std::vector<std::wstring>* RefusalSource::CutLine(int line) {
    const std::wstring* text = Text(line);
    if (!text) return nullptr;
    if (!split_) {
        FieldFile::SplitFields(*text, lastFields_);
        split_ = true;
    }
    return &lastFields_;
}

std::optional<std::vector<std::wstring>> RefusalSource::Fields(int line) {
    const std::vector<std::wstring>* fields = CutLine(line);
    if (!fields) return std::nullopt;
    return *fields;
}

}  // namespace ReferenceHost
