#pragma once
// This host's stand-in for the SDK's <windows.h>: only the types the host
// itself speaks in, declared as the SDK declares them (the shipped headers
// declare theirs so that either may come first). The host is compiled without MSVC's headers; the
// functions it calls are declared in Runtime.h.

#include <stddef.h>
#include <stdint.h>

typedef long HRESULT;
typedef wchar_t OLECHAR;
typedef OLECHAR* BSTR;
typedef int BOOL;
typedef uint32_t DWORD;
typedef void* HANDLE;

#ifndef GUID_DEFINED
#define GUID_DEFINED
typedef struct _GUID {
    unsigned long Data1;
    unsigned short Data2;
    unsigned short Data3;
    unsigned char Data4[8];
} GUID;
#endif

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
