#include "platform/StringResource.h"

namespace Platform {
namespace {

constexpr std::uint16_t kNeutralLanguage = 0;

}  // namespace

// There is one language in the table, so the neutral look-up falls back to it
// as Windows does, and the default choice finds it too.
std::span<const std::uint16_t> FindStringBlock(std::uint16_t block, ResourceLanguage language) {
    const EmbeddedStringBlock* fallback = nullptr;
    for (const auto& entry : EmbeddedStringBlocks()) {
        if (entry.block != block) continue;
        if (language == ResourceLanguage::Neutral && entry.language == kNeutralLanguage)
            return entry.data;
        if (!fallback) fallback = &entry;
    }
    return fallback ? fallback->data : std::span<const std::uint16_t>();
}

}  // namespace Platform
