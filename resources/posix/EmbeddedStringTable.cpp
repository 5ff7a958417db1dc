// The string table linked in as data, laid out exactly as the resource
// compiler lays out the Windows one, from the same texts.
#include <array>
#include <string_view>

#include "platform/StringResource.h"
#include "resources/StringIds.h"

namespace {

constexpr std::uint16_t kRussian = VR08_LANGUAGE_RUSSIAN;
constexpr std::uint16_t kBlock = IDS_FILE_OPEN_ERROR / 16 + 1;

constexpr std::u16string_view kTexts[16] = {
    {},
    {},
    {},
    {},
    {},
    // u"" makes the shared narrow text a UTF-16 literal; no comma is missing.
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
    u"" VR08_TEXT_FILE_OPEN_ERROR,  // 101
    u"" VR08_TEXT_UNKNOWN_FORMAT,
    u"" VR08_TEXT_SETTINGS_TITLE,
    u"" VR08_TEXT_CODE_START_LABEL,
    u"" VR08_TEXT_ERROR_CAPTION,
    u"" VR08_TEXT_CODE_START_RANGE,  // 106
    {},
    {},
    {},
    {},
    {},
};
static_assert(IDS_FILE_OPEN_ERROR % 16 == 5 && IDS_CODE_START_RANGE == IDS_FILE_OPEN_ERROR + 5);

constexpr std::size_t BlockUnits() {
    std::size_t units = 0;
    for (auto text : kTexts) units += 1 + text.size();
    return units;
}

constexpr std::array<std::uint16_t, BlockUnits()> MakeBlock() {
    std::array<std::uint16_t, BlockUnits()> block{};
    std::size_t at = 0;
    for (auto text : kTexts) {
        block[at++] = static_cast<std::uint16_t>(text.size());
        for (char16_t unit : text) block[at++] = unit;
    }
    return block;
}

constexpr auto kBlockData = MakeBlock();

const Platform::EmbeddedStringBlock kBlocks[] = {{kBlock, kRussian, kBlockData}};

}  // namespace

namespace Platform {

std::span<const EmbeddedStringBlock> EmbeddedStringBlocks() noexcept { return kBlocks; }

}  // namespace Platform
