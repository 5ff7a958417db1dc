#include "platform/WhiteSpace.h"

#include <cwctype>

namespace Platform {

// The C runtime's own wide classification, which the standard library's
// ctype<wchar_t> facet defers to in the classic locale.
bool IsWideSpace(wchar_t c) noexcept { return std::iswspace(c) != 0; }

}  // namespace Platform
