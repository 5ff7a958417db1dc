#include "tools/vr08-import/output/DxfLayerName.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace ReferenceHost {

namespace {

constexpr std::string_view kForbidden = "<>/\\\":;?*|=`";
constexpr char32_t kReplacement = 0xFFFD;

// The upper-case letters of the two code pages a layer name is written in,
// run by run, with the lower case of each run's first: names hold no other
// letters.
struct FoldRange {
    char32_t first;
    char32_t last;
    char32_t lower;
};
constexpr std::array<FoldRange, 10> kFoldRanges = {{
    {U'A', U'Z', U'a'},
    {0x00C0, 0x00D6, 0x00E0},  // Latin-1, but the multiplication sign
    {0x00D8, 0x00DE, 0x00F8},
    {0x0152, 0x0152, 0x0153},  // Œ
    {0x0160, 0x0160, 0x0161},  // Š
    {0x0178, 0x0178, 0x00FF},  // Ÿ
    {0x017D, 0x017D, 0x017E},  // Ž
    {0x0400, 0x040F, 0x0450},  // Ѐ to Џ
    {0x0410, 0x042F, 0x0430},  // А to Я
    {0x0490, 0x0490, 0x0491},  // Ґ
}};

char32_t Folded(char32_t c) {
    for (const FoldRange& range : kFoldRanges)
        if (c >= range.first && c <= range.last) return range.lower + (c - range.first);
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string SafeLayerName(std::string_view code, DxfCodePage page) {
    if (code.empty()) return "_";
    std::string name;
    name.reserve(std::min(code.size(), kLayerNameMost));
    for (std::size_t at = 0; at < code.size();) {
        std::size_t size = 1;
        const char32_t c = DecodeUtf8(code, at, size);
        const bool forbidden =
            c < 0x20 || c == 0x7F ||
            (c < 0x80 && kForbidden.find(static_cast<char>(c)) != kForbidden.npos) ||
            !CodePageByte(c, page) || c == kReplacement;
        const std::size_t adds = forbidden ? 1 : size;
        if (name.size() + adds > kLayerNameMost) break;
        if (forbidden)
            name += '_';
        else
            name.append(code.substr(at, size));
        at += size;
    }
    return name;
}

std::string FoldedLayerName(std::string_view name) {
    std::string folded;
    folded.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        std::size_t size = 1;
        const char32_t c = DecodeUtf8(name, at, size);
        if (c == kReplacement)
            folded.append(name.substr(at, size));
        else
            AppendUtf8(folded, Folded(c));
        at += size;
    }
    return folded;
}

DxfLayers::DxfLayers(DxfCodePage page) : page_(page) {
    for (const std::string_view name : {std::string_view("0"), kStationLayer, kNoCodeLayer})
        folded_.insert(FoldedLayerName(name));
}

std::string_view DxfLayers::LayerOf(PointKind kind, std::optional<std::string_view> code) {
    if (kind == PointKind::Station) {
        if (!stationsUsed_) used_.push_back(kStationLayer);
        stationsUsed_ = true;
        return kStationLayer;
    }
    if (!code || code->empty()) {
        if (!noCodeUsed_) used_.push_back(kNoCodeLayer);
        noCodeUsed_ = true;
        return kNoCodeLayer;
    }
    const auto found = byCode_.find(*code);
    if (found != byCode_.end()) return found->second;
    return NewLayer(*code);
}

std::string_view DxfLayers::NewLayer(std::string_view code) {
    const std::string base = SafeLayerName(code, page_);
    std::string name = base;
    for (int number = 2; !folded_.insert(FoldedLayerName(name)).second; ++number) {
        // The suffix fits within the longest name: the base gives way, at a
        // character's boundary.
        const std::string suffix = '~' + std::to_string(number);
        std::size_t keep = std::min(base.size(), kLayerNameMost - suffix.size());
        while (keep > 0 && keep < base.size() &&
               (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80)
            --keep;
        name = base.substr(0, keep) + suffix;
    }
    const std::string_view layer =
        byCode_.emplace(std::string(code), std::move(name)).first->second;
    used_.push_back(layer);
    return layer;
}

}  // namespace ReferenceHost
