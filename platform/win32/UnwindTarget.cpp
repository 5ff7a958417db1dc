#include "platform/win32/UnwindTarget.h"

namespace Platform::Msvc {
namespace {

// Farther than any stack between a host's handler and the module.
constexpr int kFramesWithinReach = 4096;

}  // namespace

void* UnwindTargetFrame(const CONTEXT& context, void* targetIp, UNWIND_HISTORY_TABLE* history) {
    DWORD64 targetBase = 0;
    const RUNTIME_FUNCTION* target =
        RtlLookupFunctionEntry(reinterpret_cast<DWORD64>(targetIp), &targetBase, history);
    if (!target) return nullptr;
    CONTEXT walk = context;
    for (int depth = 0; depth < kFramesWithinReach && walk.Rip != 0; ++depth) {
        DWORD64 base = 0;
        RUNTIME_FUNCTION* function = RtlLookupFunctionEntry(walk.Rip, &base, history);
        if (!function) {
            // A leaf function: its return address is all it has pushed.
            walk.Rip = *reinterpret_cast<const DWORD64*>(walk.Rsp);
            walk.Rsp += sizeof(DWORD64);
            continue;
        }
        void* handlerData = nullptr;
        DWORD64 establisher = 0;
        RtlVirtualUnwind(UNW_FLAG_NHANDLER, base, walk.Rip, function, &walk, &handlerData,
                         &establisher, nullptr);
        if (base == targetBase && function->BeginAddress == target->BeginAddress)
            return reinterpret_cast<void*>(establisher);
    }
    return nullptr;
}

}  // namespace Platform::Msvc
