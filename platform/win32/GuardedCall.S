// bool VR08_CallGuarded(GuardedCall* call): calls call->invoke(call) in a
// frame whose language-specific handler, VR08_GuardedCallHandler, catches
// MSVC C++ exceptions on their search pass. Returns false when the call
// came back, true when the handler ended the search here: it unwinds to
// VR08_GuardedCallResume with 1 in RAX.
//
// The frame keeps `call` at 32(%rsp), above the callee's shadow space, where
// the handler finds it from the establisher frame.

    .text
    .p2align 4
    .globl VR08_CallGuarded
    .def VR08_CallGuarded; .scl 2; .type 32; .endef
    .seh_proc VR08_CallGuarded
VR08_CallGuarded:
    subq $56, %rsp
    .seh_stackalloc 56
    .seh_handler VR08_GuardedCallHandler, @except
    .seh_endprologue
    movq %rcx, 32(%rsp)
    callq *(%rcx)
    xorl %eax, %eax
    .globl VR08_GuardedCallResume
VR08_GuardedCallResume:
    addq $56, %rsp
    ret
    .seh_endproc
