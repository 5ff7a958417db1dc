#pragma once
// OLE Automation strings owned the RAII way; the functions that make and free
// them, and their layout outside Windows, are in SysString.h.

#include <string_view>

#include "platform/Config.h"
#include "platform/SysString.h"
#include "platform/UniqueHandle.h"
#if VR08_WINDOWS
#include "platform/win32/WindowsHeaders.h"  // oleaut32's allocator
#endif

namespace Platform {

using UniqueBstr = UniqueHandle<BSTR, &SysFreeString>;

// The text of a BSTR up to its first zero unit; a null BSTR reads as empty.
inline std::wstring_view BstrText(BSTR text) noexcept {
    return text ? std::wstring_view(text) : std::wstring_view();
}

}  // namespace Platform
