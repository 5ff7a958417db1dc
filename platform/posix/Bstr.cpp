#include "platform/Bstr.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

// The length in code units stands in front of the text, as Windows keeps it.
struct Header {
    std::uint32_t length;
};
static_assert(sizeof(Header) % alignof(wchar_t) == 0);

Header* HeaderOf(BSTR text) noexcept { return reinterpret_cast<Header*>(text) - 1; }

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, unsigned length) noexcept {
    const std::size_t bytes = sizeof(Header) + (std::size_t{length} + 1) * sizeof(OLECHAR);
    // Hosts are told the block comes from malloc (SysString.h); no container
    // could hand it over.
    // NOLINTNEXTLINE(cppcoreguidelines-no-malloc)
    auto* header = static_cast<Header*>(std::malloc(bytes));
    if (!header) return nullptr;
    header->length = length;
    BSTR result = reinterpret_cast<BSTR>(header + 1);
    if (text)
        std::memcpy(result, text, length * sizeof(OLECHAR));
    else
        std::memset(result, 0, length * sizeof(OLECHAR));
    result[length] = 0;
    return result;
}

BSTR SysAllocString(const OLECHAR* text) noexcept {
    if (!text) return nullptr;
    return SysAllocStringLen(text, static_cast<unsigned>(std::wcslen(text)));
}

void SysFreeString(BSTR text) noexcept {
    // NOLINTNEXTLINE(cppcoreguidelines-no-malloc): the block is malloc's, as above
    if (text) std::free(HeaderOf(text));
}

unsigned SysStringLen(BSTR text) noexcept { return text ? HeaderOf(text)->length : 0; }
