#include "platform/StringResource.h"

#include "platform/win32/WindowsHeaders.h"

// The image this code is linked into: the DLL itself, or a test program that
// carries the same resources.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace Platform {

std::span<const std::uint16_t> FindStringBlock(std::uint16_t block, ResourceLanguage language) {
    const HMODULE module = reinterpret_cast<HMODULE>(&__ImageBase);
    const HRSRC found = language == ResourceLanguage::Neutral
                            ? FindResourceExW(module, RT_STRING, MAKEINTRESOURCEW(block),
                                              MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL))
                            : FindResourceW(module, MAKEINTRESOURCEW(block), RT_STRING);
    if (!found) return {};
    const HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return {};
    return {static_cast<const std::uint16_t*>(data),
            SizeofResource(module, found) / sizeof(std::uint16_t)};
}

}  // namespace Platform
