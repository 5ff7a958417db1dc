#pragma once
// Where an unwind in progress is bound. A frame handler called during an
// unwind is told the address the unwind will resume at (TargetIp), not the
// frame it stops at; this finds that frame by walking up the stack.

#include "platform/win32/WindowsHeaders.h"

namespace Platform::Msvc {

// The establisher frame of the first frame at or above `context` whose
// function holds `targetIp`, as RtlVirtualUnwind computes it (the frame a
// handler passed to RtlUnwindEx); null when no such frame is within reach.
void* UnwindTargetFrame(const CONTEXT& context, void* targetIp, UNWIND_HISTORY_TABLE* history);

}  // namespace Platform::Msvc
