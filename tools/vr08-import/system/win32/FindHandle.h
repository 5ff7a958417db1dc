#pragma once
// The owner of a FindFirstFileExW search, closed however the listing ends.

#include <windows.h>

#include "platform/UniqueHandle.h"

namespace ReferenceHost {

inline void CloseFind(HANDLE find) noexcept { FindClose(find); }
using UniqueFind = Platform::UniqueHandle<HANDLE, &CloseFind>;

}  // namespace ReferenceHost
