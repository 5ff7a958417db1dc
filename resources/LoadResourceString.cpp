#include "resources/LoadResourceString.h"

#include <new>
#include <span>

#include "platform/HResultException.h"
#include "platform/StringResource.h"

namespace {

constexpr std::uint32_t kEntriesPerBlock = 16;

// Entry `index` of a block as stored, or an empty span when the walk runs
// off the end of the data or the entry's count is 0.
std::span<const std::uint16_t> FindEntry(std::span<const std::uint16_t> block,
                                         std::uint32_t index) {
    std::size_t at = 0;
    for (std::uint32_t skipped = 0; skipped < index && at < block.size(); ++skipped)
        at += 1 + std::size_t{block[at]};
    if (at >= block.size()) return {};
    const std::size_t count = block[at];
    if (count == 0 || count > block.size() - at - 1) return {};
    return block.subspan(at + 1, count);
}

}  // namespace

bool LoadResourceString(std::uint32_t id, std::wstring& text) {
    const auto blockName = static_cast<std::uint16_t>(id / kEntriesPerBlock + 1);
    const std::uint32_t index = id % kEntriesPerBlock;

    // The module's own resources are the only resource module: it is the one
    // to use when it has the entry in the neutral look-up.
    if (FindEntry(Platform::FindStringBlock(blockName, Platform::ResourceLanguage::Neutral), index)
            .empty())
        return false;
    const auto entry =
        FindEntry(Platform::FindStringBlock(blockName, Platform::ResourceLanguage::Default), index);
    if (entry.empty()) return false;

    try {
        text.assign(entry.begin(), entry.end());
    } catch (const std::bad_alloc&) {
        throw Platform::HResultException(Platform::kOutOfMemory);
    }
    return true;
}
