#pragma once
// What this host takes from the system, declared by hand: it is built in
// MSVC's ABI without MSVC's headers or libraries, against the system DLLs
// alone (import libraries made from the .def files beside this one).

#include <stddef.h>
#include <stdint.h>

typedef int32_t HRESULT;
typedef wchar_t* BSTR;
typedef int BOOL;
typedef uint32_t DWORD;
typedef void* HANDLE;

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};

#define IMPORTED extern "C" __declspec(dllimport)

// msvcrt.dll
IMPORTED int printf(const char* format, ...);
IMPORTED int fflush(void* stream);
IMPORTED void* malloc(size_t size);
IMPORTED void free(void* block);
IMPORTED int strcmp(const char* a, const char* b);
IMPORTED size_t strlen(const char* text);
IMPORTED int wcscmp(const wchar_t* a, const wchar_t* b);
IMPORTED size_t wcslen(const wchar_t* text);
IMPORTED int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** env, int expand, int* startInfo);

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

// oleaut32.dll
IMPORTED BSTR __stdcall SysAllocString(const wchar_t* text);
IMPORTED void __stdcall SysFreeString(BSTR text);

// What typeid gives; its name() comes from the C runtime, which alone makes
// these objects.
// cppcheck-suppress noConstructor
class type_info {
public:
    virtual ~type_info();
    __declspec(dllimport) const char* name() const;

private:
    void* undecorated_;
    char decorated_[1];
};
namespace std {
using ::type_info;
}

// The exception classes an MSVC host names, as its headers lay them out:
// the module describes its exceptions by these names.
namespace std {
class exception {
public:
    virtual ~exception() {}
    virtual const char* what() const { return text_ ? text_ : "Unknown exception"; }

protected:
    const char* text_ = nullptr;
    bool ownsText_ = false;
};
class bad_alloc : public exception {};
class bad_cast : public exception {};
}  // namespace std

namespace boost {
// Only ever made by the module that throws it.
// cppcheck-suppress noConstructor
class bad_lexical_cast : public std::bad_cast {
public:
    const std::type_info& source_type() const { return *source_; }
    const std::type_info& target_type() const { return *target_; }

private:
    const std::type_info* source_;
    const std::type_info* target_;
};
}  // namespace boost

namespace ATL {
class CAtlException {
public:
    HRESULT m_hr;
};
}  // namespace ATL

inline constexpr HRESULT kOutOfMemory = static_cast<HRESULT>(0x8007000E);
