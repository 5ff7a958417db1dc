#pragma once
// OLE Automation strings. On Windows these are oleaut32's; elsewhere a
// stand-in with the same contract: a zero-terminated wchar_t buffer preceded
// by its length, allocated and freed only through these functions.

#include <string_view>

#include "platform/Types.h"
#include "platform/UniqueHandle.h"

#if !VR08_WINDOWS
// Null for a null `text`, or when memory runs out; never throws.
BSTR SysAllocString(const OLECHAR* text) noexcept;
BSTR SysAllocStringLen(const OLECHAR* text, unsigned length) noexcept;
void SysFreeString(BSTR text) noexcept;
unsigned SysStringLen(BSTR text) noexcept;
#endif

namespace Platform {

using UniqueBstr = UniqueHandle<BSTR, &SysFreeString>;

// The text of a BSTR up to its first zero unit; a null BSTR reads as empty.
inline std::wstring_view BstrText(BSTR text) noexcept {
    return text ? std::wstring_view(text) : std::wstring_view();
}

}  // namespace Platform
