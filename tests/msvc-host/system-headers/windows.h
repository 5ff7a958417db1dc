#pragma once
// This host's stand-in for the SDK's <windows.h>: only the types the shipped
// host headers (platform/Types.h) and the host itself speak in, laid out as
// the SDK lays them out. The host is compiled without MSVC's headers; the
// functions it calls are declared in Runtime.h.

#include <stddef.h>
#include <stdint.h>

typedef int32_t HRESULT;
typedef wchar_t OLECHAR;
typedef OLECHAR* BSTR;
typedef int BOOL;
typedef uint32_t DWORD;
typedef void* HANDLE;

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};

// What a structured-exception filter or a vectored handler is handed.
struct ExceptionRecord {
    DWORD code;
    DWORD flags;
    ExceptionRecord* next;
    void* address;
    DWORD parameterCount;
    uintptr_t parameters[15];
};
struct ExceptionPointers {
    ExceptionRecord* record;
    void* context;
};
