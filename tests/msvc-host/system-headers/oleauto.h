#pragma once
// This host's stand-in for the SDK's <oleauto.h>: the BSTR allocator of
// oleaut32.dll, which the host and the module share.

#include <windows.h>

extern "C" __declspec(dllimport) BSTR __stdcall SysAllocString(const OLECHAR* text);
extern "C" __declspec(dllimport) void __stdcall SysFreeString(BSTR text);
