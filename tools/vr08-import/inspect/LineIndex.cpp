#include "tools/vr08-import/inspect/LineIndex.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "fieldfile/Fields.h"
#include "platform/Utf8.h"

namespace ReferenceHost {
namespace {

constexpr auto kSeparator = static_cast<char>(FieldFile::kSeparator);

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

void LineIndex::Walk(const char* text, std::size_t size, std::uint64_t offset) {
    if (size == 0) return;
    if (onlyBlanks_) onlyBlanks_ = std::all_of(text, text + size, IsBlank);
    const char* at = text;
    const char* const end = text + size;
    while (at != end) {
        if (!lineOpen_) BeginLine(offset + static_cast<std::uint64_t>(at - text));
        if (inPoint_) {
            const char* stop = at;
            while (stop != end && *stop != kSeparator && *stop != '\n' && *stop != '\0') ++stop;
            point_.append(at, stop);
            at = stop;
            if (stop == end) break;
            EndPoint(*stop == '\n');
            if (*stop != '\n') ++at;
            continue;
        }
        const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        if (!found) break;
        const char* const feed = static_cast<const char*>(found);
        const char before = feed > text ? feed[-1] : lastByte_;
        EndLine(offset + static_cast<std::uint64_t>(feed - text), before == '\r');
        at = feed + 1;
    }
    lastByte_ = text[size - 1];
}

void LineIndex::BeginLine(std::uint64_t start) {
    starts_.push_back(start);
    lineOpen_ = true;
    inPoint_ = true;
    point_.clear();
}

// The point's bytes are cut and trimmed as the module cuts and trims its
// characters: ASCII reads as itself in every code page the module reads, so
// only a point with bytes of the upper half is decoded.
void LineIndex::EndPoint(bool beforeLineFeed) {
    inPoint_ = false;
    // Text mode reads CR LF as LF.
    if (beforeLineFeed && !point_.empty() && point_.back() == '\r') point_.pop_back();
    const bool ascii = std::none_of(point_.begin(), point_.end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (ascii) {
        points_ += FieldFile::AsciiFieldAt(point_, FieldFile::RecordField::kPointNumber);
    } else {
        if (!decoder_) decoder_.emplace();
        decoder_->Decode(point_.c_str(), wide_);
        Platform::AppendUtf8(points_,
                             FieldFile::FieldAt(wide_, FieldFile::RecordField::kPointNumber));
    }
    // The ends are kept in 32 bits: a file whose points take more keeps
    // none past there.
    if (points_.size() > UINT32_MAX) throw std::bad_alloc();
    pointEnds_.push_back(static_cast<std::uint32_t>(points_.size()));
}

void LineIndex::EndLine(std::uint64_t end, bool crLf) {
    const std::uint64_t length = end - starts_.back();
    longest_ = std::max(longest_, length);
    textSize_ += length - (crLf ? 1 : 0);
    lineOpen_ = false;
}

void LineIndex::Finish(std::uint64_t end) {
    end_ = end;
    endsInLineFeed_ = !lineOpen_ && !starts_.empty();
    if (!lineOpen_) return;
    if (inPoint_) EndPoint(false);
    EndLine(end, false);
}

void LineIndex::Clear() noexcept {
    starts_ = {};
    pointEnds_ = {};
    points_ = {};
    point_ = {};
    wide_ = {};
    end_ = longest_ = textSize_ = 0;
    onlyBlanks_ = true;
    endsInLineFeed_ = false;
    lineOpen_ = inPoint_ = false;
    lastByte_ = '\n';
    decoder_.reset();
}

}  // namespace ReferenceHost
