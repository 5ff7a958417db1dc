#include "platform/WhiteSpace.h"

namespace Platform {

// The set the Windows C runtime's iswspace reports over the whole BMP
// (measured); glibc's "C" locale would count only the ASCII ones.
bool IsWideSpace(wchar_t c) noexcept {
    return (c >= 0x0009 && c <= 0x000D) || c == 0x0020 || c == 0x00A0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

}  // namespace Platform
