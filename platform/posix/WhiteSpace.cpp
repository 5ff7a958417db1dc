#include "platform/WhiteSpace.h"

namespace Platform {

// The set the Windows C runtime's iswspace reports over the whole BMP
// (measured); glibc's "C" locale would count only the ASCII ones.
bool IsSpace(wchar_t c) noexcept {
    switch (c) {
        case 0x0009: case 0x000A: case 0x000B: case 0x000C: case 0x000D:
        case 0x0020: case 0x00A0: case 0x1680:
        case 0x2000: case 0x2001: case 0x2002: case 0x2003: case 0x2004: case 0x2005:
        case 0x2006: case 0x2007: case 0x2008: case 0x2009: case 0x200A:
        case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
            return true;
        default:
            return false;
    }
}

}  // namespace Platform
