#pragma once
// What this host takes from the system, declared by hand: it is built in
// MSVC's ABI without MSVC's headers or libraries, against the system DLLs
// alone (import libraries made from the .def files beside this one).

// The SDK's types and the BSTR allocator come from this host's stand-ins
// (system-headers/), which the shipped host headers include as well.
#include <windows.h>

#include <oleauto.h>

#define IMPORTED extern "C" __declspec(dllimport)

#if VR08_HOST_UCRT
// The runtime a host built by today's MSVC links: vcruntime140.dll (the C++
// support), ucrtbase.dll (the C library) and msvcp140.dll (exception_ptr).
IMPORTED void* __acrt_iob_func(unsigned index);
IMPORTED int __stdio_common_vfprintf(uint64_t options, void* stream, const char* format,
                                     void* locale, __builtin_va_list arguments);
inline int printf(const char* format, ...) {
    __builtin_va_list arguments;
    __builtin_va_start(arguments, format);
    const int written = __stdio_common_vfprintf(0, __acrt_iob_func(1), format, nullptr, arguments);
    __builtin_va_end(arguments);
    return written;
}
IMPORTED int _configure_wide_argv(int mode);
IMPORTED int* __p___argc();
IMPORTED wchar_t*** __p___wargv();
#else
// msvcrt.dll, the runtime of older MSVC builds and of the system's own tools.
IMPORTED int printf(const char* format, ...);
IMPORTED int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** env, int expand, int* startInfo);
#endif
IMPORTED int fflush(void* stream);
IMPORTED void* malloc(size_t size);
IMPORTED void free(void* block);
IMPORTED int strcmp(const char* a, const char* b);
IMPORTED size_t strlen(const char* text);
IMPORTED int wcscmp(const wchar_t* a, const wchar_t* b);
IMPORTED size_t wcslen(const wchar_t* text);
IMPORTED int _wtoi(const wchar_t* text);

// The heap of msvcrt.dll, which the module's allocations come from whichever
// runtime this host links.
struct HeapEntry {  // msvcrt's _HEAPINFO
    int* entry;
    size_t size;
    int used;
};
IMPORTED int _heapwalk(HeapEntry* entry);
enum : int { kHeapOk = -2, kHeapEnd = -5, kHeapUsed = 1 };

// kernel32.dll
IMPORTED HANDLE __stdcall LoadLibraryW(const wchar_t* path);
IMPORTED void* __stdcall GetProcAddress(HANDLE module, const char* name);
IMPORTED BOOL __stdcall FreeLibrary(HANDLE module);
IMPORTED __declspec(noreturn) void __stdcall ExitProcess(unsigned code);
IMPORTED BOOL __stdcall DeleteFileW(const wchar_t* path);
IMPORTED HANDLE __stdcall CreateFileW(const wchar_t* path, DWORD access, DWORD share,
                                      void* security, DWORD disposition, DWORD flags,
                                      HANDLE templateFile);
IMPORTED BOOL __stdcall WriteFile(HANDLE file, const void* data, DWORD size, DWORD* written,
                                  void* overlapped);
IMPORTED BOOL __stdcall CloseHandle(HANDLE handle);
IMPORTED DWORD __stdcall GetLastError();
IMPORTED BOOL __stdcall VirtualProtect(void* address, size_t size, DWORD protection, DWORD* old);
IMPORTED HANDLE __stdcall GetStdHandle(DWORD which);
IMPORTED DWORD __stdcall TlsAlloc();
IMPORTED BOOL __stdcall TlsFree(DWORD index);
IMPORTED BOOL __stdcall GetHandleInformation(HANDLE handle, DWORD* flags);
IMPORTED BOOL __stdcall CreateDirectoryW(const wchar_t* path, void* security);
IMPORTED BOOL __stdcall CopyFileW(const wchar_t* from, const wchar_t* to, BOOL failIfExists);
using ThreadStart = DWORD(__stdcall*)(void* parameter);
IMPORTED HANDLE __stdcall CreateThread(void* security, size_t stackSize, ThreadStart start,
                                       void* parameter, DWORD flags, DWORD* id);
IMPORTED DWORD __stdcall WaitForSingleObject(HANDLE handle, DWORD milliseconds);
IMPORTED BOOL __stdcall GetExitCodeThread(HANDLE thread, DWORD* status);
enum : DWORD { kAlreadyExists = 183 };  // ERROR_ALREADY_EXISTS
struct MemoryRegion {                   // MEMORY_BASIC_INFORMATION
    void* base;
    void* allocationBase;
    DWORD allocationProtect;
    DWORD partition;
    size_t size;
    DWORD state;
    DWORD protect;
    DWORD type;
};
enum : DWORD { kMemCommit = 0x1000, kMemPrivate = 0x20000 };
IMPORTED size_t __stdcall VirtualQuery(const void* address, MemoryRegion* region, size_t size);

// The module's exception classes as the SDK declares them for a host; the
// std:: classes they derive from, from this host's stand-ins.
#include "host/Exceptions.h"

inline constexpr HRESULT kOutOfMemory = static_cast<HRESULT>(0x8007000E);
