#pragma once
// Making and freeing BSTRs, the strings that cross the host contract with an
// owner. On Windows they are oleaut32's. On Linux the module exports its own,
// with C linkage, and a host makes and frees every BSTR it exchanges with the
// module through them (a host that loads the module at run time looks them up
// like CreatePlugin). A BSTR points at the first of its wchar_t elements,
// each one UTF-16 code unit; a zero element follows the text, and the 32-bit
// unsigned count of elements stands in the four bytes before the first one.
// Memory comes from the C library's malloc, at the length's address.

#include "platform/Config.h"
#include "platform/Types.h"

#if VR08_WINDOWS
// oleaut32's, declared as <oleauto.h> declares them, so a host needs no
// <windows.h> for them and may include it before or after.
extern "C" __declspec(dllimport) BSTR __stdcall SysAllocString(const OLECHAR* text);
extern "C" __declspec(dllimport) BSTR
    __stdcall SysAllocStringLen(const OLECHAR* text, unsigned length);
extern "C" __declspec(dllimport) void __stdcall SysFreeString(BSTR text);
extern "C" __declspec(dllimport) unsigned __stdcall SysStringLen(BSTR text);
#else
// Null for a null `text`, or when memory runs out; never throws.
VR08_EXPORT BSTR SysAllocString(const OLECHAR* text) noexcept;
// `length` elements from `text`, or zeros for a null `text`, then a zero.
VR08_EXPORT BSTR SysAllocStringLen(const OLECHAR* text, unsigned length) noexcept;
// Does nothing for null.
VR08_EXPORT void SysFreeString(BSTR text) noexcept;
// The count of elements before the terminating zero; 0 for null.
VR08_EXPORT unsigned SysStringLen(BSTR text) noexcept;
#endif
