#pragma once
// The owner of a handle CreateFileW opened, closed however its use ends.

#include <windows.h>

#include "platform/UniqueHandle.h"

namespace ReferenceHost {

inline void CloseFile(HANDLE file) noexcept { CloseHandle(file); }
using UniqueFile = Platform::UniqueHandle<HANDLE, &CloseFile>;

}  // namespace ReferenceHost
