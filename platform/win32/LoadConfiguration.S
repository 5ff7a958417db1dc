// The image's load configuration, which MSVC's C runtime supplies and
// mingw-w64 10 does not: without it Windows ignores the GUARD_CF bit and
// checks no indirect call. Laid out as Windows defines
// IMAGE_LOAD_CONFIG_DIRECTORY64 (mingw-w64 10's winnt.h lacks the guard
// fields), up to the EH continuation table. lld fills in the __guard_*
// symbols when it links with -guard:cf.
//
// The compiler calls through __guard_dispatch_icall_fptr with the target in
// RAX. Until the loader points it at the system's checking routine (Windows
// 8.1 and later with Control Flow Guard on), it points at a plain jump, so
// the image runs unchecked where the system knows no guard, as under Wine.
// Both pointers live in .00cfg, merged into .rdata: read-only pages that the
// loader alone writes, so the running program cannot redirect them.

    .section .00cfg, "dr"
    .p2align 3
    .globl __guard_check_icall_fptr
__guard_check_icall_fptr:
    .quad guard_check_icall_nop
    .globl __guard_dispatch_icall_fptr
__guard_dispatch_icall_fptr:
    .quad guard_dispatch_icall_nop

    .text
    .p2align 4
    .def guard_check_icall_nop; .scl 3; .type 32; .endef
guard_check_icall_nop:
    ret

    .p2align 4
    .def guard_dispatch_icall_nop; .scl 3; .type 32; .endef
guard_dispatch_icall_nop:
    jmp *%rax

    .section .rdata, "dr"
    .p2align 3
    .globl _load_config_used
_load_config_used:
    .long load_config_end - _load_config_used  // Size
    .long 0        // TimeDateStamp
    .short 0, 0    // MajorVersion, MinorVersion
    .long 0        // GlobalFlagsClear
    .long 0        // GlobalFlagsSet
    .long 0        // CriticalSectionDefaultTimeout
    .quad 0        // DeCommitFreeBlockThreshold
    .quad 0        // DeCommitTotalFreeThreshold
    .quad 0        // LockPrefixTable
    .quad 0        // MaximumAllocationSize
    .quad 0        // VirtualMemoryThreshold
    .quad 0        // ProcessAffinityMask
    .long 0        // ProcessHeapFlags
    .short 0       // CSDVersion
    .short 0       // DependentLoadFlags
    .quad 0        // EditList
    // The stack protection's guard (StackGuard.cpp), which the loader
    // seeds as it seeds an MSVC image's /GS cookie.
    .quad __stack_chk_guard            // SecurityCookie
    .quad 0        // SEHandlerTable (32-bit images only)
    .quad 0        // SEHandlerCount
    .quad __guard_check_icall_fptr     // GuardCFCheckFunctionPointer
    .quad __guard_dispatch_icall_fptr  // GuardCFDispatchFunctionPointer
    .quad __guard_fids_table           // GuardCFFunctionTable
    .quad __guard_fids_count           // GuardCFFunctionCount
    .long __guard_flags                // GuardFlags
    .short 0, 0    // CodeIntegrity.Flags, .Catalog
    .long 0, 0     // CodeIntegrity.CatalogOffset, .Reserved
    .quad __guard_iat_table            // GuardAddressTakenIatEntryTable
    .quad __guard_iat_count            // GuardAddressTakenIatEntryCount
    .quad __guard_longjmp_table        // GuardLongJumpTargetTable
    .quad __guard_longjmp_count        // GuardLongJumpTargetCount
    .quad 0        // DynamicValueRelocTable
    .quad 0        // CHPEMetadataPointer
    .quad 0        // GuardRFFailureRoutine
    .quad 0        // GuardRFFailureRoutineFunctionPointer
    .long 0        // DynamicValueRelocTableOffset
    .short 0       // DynamicValueRelocTableSection
    .short 0       // Reserved2
    .quad 0        // GuardRFVerifyStackPointerFunctionPointer
    .long 0        // HotPatchTableOffset
    .long 0        // Reserved3
    .quad 0        // EnclaveConfigurationPointer
    .quad 0        // VolatileMetadataPointer
    .quad __guard_eh_cont_table        // GuardEHContinuationTable
    .quad __guard_eh_cont_count        // GuardEHContinuationCount
load_config_end:
