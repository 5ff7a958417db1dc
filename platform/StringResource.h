#pragma once
// The module's string table, read as Windows stores it: blocks of 16 entries,
// each a 16-bit count followed by that many UTF-16 code units, block b holding
// the identifiers 16 * (b - 1) to 16 * (b - 1) + 15.

#include <cstdint>
#include <span>

#include "platform/Config.h"

namespace Platform {

enum class ResourceLanguage {
    Neutral,  // the neutral language, with the system's fallbacks
    Default,  // the system's default choice of language
};

// The block named `block` in the module that holds this code, or an empty
// span when it has none.
std::span<const std::uint16_t> FindStringBlock(std::uint16_t block, ResourceLanguage language);

#if !VR08_WINDOWS
// Outside Windows the module links its string table in as data, where a
// Windows linker would put it into the image's resource section. The module
// defines this.
struct EmbeddedStringBlock {
    std::uint16_t block;
    std::uint16_t language;
    std::span<const std::uint16_t> data;
};
std::span<const EmbeddedStringBlock> EmbeddedStringBlocks() noexcept;
#endif

}  // namespace Platform
