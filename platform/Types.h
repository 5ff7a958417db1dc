#pragma once
// The handful of Windows types the host contract speaks in, declared as the
// Windows headers declare them, so that a host's <windows.h> may come before
// or after this header, or not at all. Nothing more of the system is pulled
// in: a host's choices (NOMINMAX, WIN32_LEAN_AND_MEAN) stay its own, and no
// min or max macro reaches its code. Valid C as well as C++.

#include "platform/Config.h"

#ifndef __cplusplus
#include <stddef.h>  // wchar_t
#endif

#if VR08_WINDOWS
// GUID_DEFINED is the system's own guard: <guiddef.h> skips its GUID once it
// is set, and sets it itself when it comes first.
#ifndef GUID_DEFINED
#define GUID_DEFINED
typedef struct _GUID {
    unsigned long Data1;
    unsigned short Data2;
    unsigned short Data3;
    unsigned char Data4[8];
} GUID;
#endif
// The same types as <wtypes.h> and <winnt.h> name them; a typedef repeated
// with the same type is allowed.
typedef wchar_t OLECHAR;
typedef OLECHAR* BSTR;
typedef long HRESULT;
#else
#include <stdint.h>

// Wide text holds UTF-16 code units on every platform. Where wchar_t is 32
// bits wide each element still holds one code unit, so lengths and positions
// agree with Windows; a character outside the BMP is a surrogate pair.
typedef wchar_t OLECHAR;
typedef OLECHAR* BSTR;
typedef int32_t HRESULT;

typedef struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
} GUID;

#ifdef __cplusplus
inline bool operator==(const GUID& a, const GUID& b) noexcept {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return false;
    return true;
}
#endif
#endif
