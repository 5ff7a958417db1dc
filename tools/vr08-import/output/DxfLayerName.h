#pragma once
// The DXF layer a record goes on: stations on one layer, other records on a
// layer named after their code, those without a code on another.
//
// A code becomes a name DXF readers take: the characters a layer name may
// not hold (< > / \ " : ; ? * | = ` and control characters) become '_', as
// do those the drawing's code page lacks (a layer name cannot hold the
// escape a text uses for them), and the name is cut to 255 bytes at a
// character's boundary. Layer names are
// compared without regard to case by CAD programs, so two codes whose names
// would differ only in case (or that the replacement makes equal) get
// distinct layers: the later one takes "~2", "~3" ... after its name.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tools/vr08-import/output/DxfText.h"
#include "tools/vr08-import/output/SurveyPoint.h"

namespace ReferenceHost {

inline constexpr std::string_view kStationLayer = "VR08_STATIONS";
inline constexpr std::string_view kNoCodeLayer = "VR08_POINTS";
// The longest layer name, in bytes, that CAD programs take.
inline constexpr std::size_t kLayerNameMost = 255;

// `code` (UTF-8) made safe for a layer name in `page`, still in UTF-8; "_"
// for an empty code.
std::string SafeLayerName(std::string_view code, DxfCodePage page);

// `name` with its upper-case letters in lower case, as CAD programs compare
// layer names: those of code pages 1251 and 1252, the only ones a layer
// name holds (SafeLayerName).
std::string FoldedLayerName(std::string_view name);

// Gives each code its layer, the same one every time, and remembers the
// layers in the order they were first used. The names of layer "0", which
// every drawing has, and of the two fixed layers are taken from the start.
class DxfLayers {
public:
    explicit DxfLayers(DxfCodePage page);

    // The layer of a record; a view that stays valid as long as this object.
    std::string_view LayerOf(PointKind kind, std::optional<std::string_view> code);
    // Every layer a record has been put on, in the order of first use.
    const std::vector<std::string_view>& Used() const noexcept { return used_; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept {
            return std::hash<std::string_view>()(text);
        }
    };
    std::string_view NewLayer(std::string_view code);

    DxfCodePage page_;
    // Code to layer name; the names stay where they are as the map grows.
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> byCode_;
    // Every name given, folded, the fixed ones among them.
    std::unordered_set<std::string, Hash, std::equal_to<>> folded_;
    std::vector<std::string_view> used_;
    bool stationsUsed_ = false;
    bool noCodeUsed_ = false;
};

}  // namespace ReferenceHost
