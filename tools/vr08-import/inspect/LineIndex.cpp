#include "tools/vr08-import/inspect/LineIndex.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "fieldfile/Fields.h"
#include "platform/Utf8.h"
#include "platform/WhiteSpace.h"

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
            // The point ends at a '|', a zero byte (which ends the line's
            // text) or the LF; nearly always in the same block, where it is
            // taken as it stands.
            const char* stop = at;
            unsigned char high = pointHigh_;
            while (stop != end && *stop != kSeparator && *stop != '\n' && *stop != '\0')
                high |= static_cast<unsigned char>(*stop++);
            if (pointTooLong_ ||
                point_.size() + static_cast<std::size_t>(stop - at) > kLongestPoint) {
                pointTooLong_ = true;
                point_.clear();
            } else if (stop == end || !point_.empty()) {
                point_.append(at, stop);
            }
            if (stop == end) {
                pointHigh_ = high;
                break;
            }
            EndPoint(point_.empty() && !pointTooLong_
                         ? std::string_view(at, static_cast<std::size_t>(stop - at))
                         : std::string_view(point_),
                     high < 0x80, *stop == '\n');
            at = *stop == '\n' ? stop : stop + 1;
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
    pointHigh_ = 0;
}

// The point's bytes are cut and trimmed as the module cuts and trims its
// characters: ASCII reads as itself in every code page the module reads, so
// only a point with bytes of the upper half is decoded.
void LineIndex::EndPoint(std::string_view bytes, bool ascii, bool beforeLineFeed) {
    inPoint_ = false;
    if (pointTooLong_) {
        pointTooLong_ = false;
        unkept_.push_back(starts_.size() - 1);
        pointEnds_.push_back(static_cast<std::uint32_t>(points_.size()));
        return;
    }
    // Text mode reads CR LF as LF.
    if (beforeLineFeed && !bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
    if (ascii) {
        // Trimmed in place, as FieldFile::AsciiFieldAt would, with no call.
        const char* first = bytes.data();
        const char* last = first + bytes.size();
        while (first != last && Platform::IsSpace(static_cast<wchar_t>(*first))) ++first;
        while (last != first && Platform::IsSpace(static_cast<wchar_t>(last[-1]))) --last;
        points_.append(first, last);
    } else {
        if (!decoder_) decoder_.emplace();
        // The decoder reads up to a zero byte.
        if (bytes.data() == point_.data())
            point_.resize(bytes.size());
        else
            point_.assign(bytes);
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
    if (inPoint_) EndPoint(point_, pointHigh_ < 0x80, false);
    EndLine(end, false);
}

void LineIndex::Clear() noexcept {
    starts_ = {};
    pointEnds_ = {};
    points_ = {};
    unkept_ = {};
    point_ = {};
    pointTooLong_ = false;
    wide_ = {};
    end_ = longest_ = textSize_ = 0;
    onlyBlanks_ = true;
    endsInLineFeed_ = false;
    lineOpen_ = inPoint_ = false;
    pointHigh_ = 0;
    lastByte_ = '\n';
    decoder_.reset();
}

}  // namespace ReferenceHost
