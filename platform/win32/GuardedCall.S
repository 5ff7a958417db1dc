// bool VR08_CallGuarded(GuardedCall* call): calls call->invoke(call) in a
// frame whose language-specific handler, VR08_GuardedCallHandler, catches
// MSVC C++ exceptions on their search pass. Returns false when the call
// came back, true when the handler ended the search here: it unwinds to
// VR08_GuardedCallResume with 1 in RAX.
//
// The frame's layout comes from GuardedCallFrame.h, which the handler reads
// it by.

#include "platform/win32/GuardedCallFrame.h"

    .text
    .p2align 4
    .globl VR08_CallGuarded
    .def VR08_CallGuarded; .scl 2; .type 32; .endef
    .seh_proc VR08_CallGuarded
VR08_CallGuarded:
    subq $VR08_GUARDED_FRAME_SIZE, %rsp
    .seh_stackalloc VR08_GUARDED_FRAME_SIZE
    .seh_handler VR08_GuardedCallHandler, @except, @unwind
    .seh_endprologue
    movq %rcx, VR08_GUARDED_CALL_SLOT(%rsp)
    callq *(%rcx)
    xorl %eax, %eax
    .globl VR08_GuardedCallResume
VR08_GuardedCallResume:
    addq $VR08_GUARDED_FRAME_SIZE, %rsp
    ret
    .seh_endproc
