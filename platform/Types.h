#pragma once
// The handful of Windows types the host contract speaks in. On Windows they
// are the system's own; elsewhere they are laid out the same way.

#include "platform/Config.h"

#if VR08_WINDOWS
// A host vendor includes this header too, so it leaves windows.h's switches
// (NOMINMAX, WIN32_LEAN_AND_MEAN) to the includer; the build sets them for
// the project's own code. oleauto.h needs what windows.h declares first; the
// blank line keeps include sorting from swapping them.
#include <windows.h>

#include <oleauto.h>
#else
#include <cstdint>

// Wide text holds UTF-16 code units on every platform. Where wchar_t is 32
// bits wide each element still holds one code unit, so lengths and positions
// agree with Windows; a character outside the BMP is a surrogate pair.
typedef wchar_t OLECHAR;
typedef OLECHAR* BSTR;
typedef std::int32_t HRESULT;

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};

inline bool operator==(const GUID& a, const GUID& b) noexcept {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return false;
    return true;
}
#endif
