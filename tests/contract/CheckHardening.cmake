# The hardening a host vendor's binary analyser looks for, read from the
# image as the loader reads it (llvm-readobj):
# - ASLR with high-entropy addresses, NX, and Control Flow Guard: GUARD_CF,
#   and a load configuration whose guard flags say CF_INSTRUMENTED (0x100),
#   with a check and a dispatch function pointer inside the read-only .rdata
#   and a table of guarded functions;
# - a security cookie in the load configuration (the stack guard);
# - CET shadow-stack compatible (the extended DLL characteristics) only with
#   an EH continuation table, which a strict shadow stack needs to let an
#   exception's unwind land: the bit without the table is a false claim;
# - stack protection: GCC's guard and failure routine are linked in (the
#   PDB's public symbols name them, the image itself holding no symbols).
#
#   cmake -D READOBJ=<llvm-readobj> -D PDBUTIL=<llvm-pdbutil> -D BINARIES=<file;...>
#         -P CheckHardening.cmake
# A binary without its PDB beside it skips the stack-protection check.
include(${CMAKE_CURRENT_LIST_DIR}/RunOrFail.cmake)

set(failed FALSE)
macro(fail binary what)
    message(SEND_ERROR "FAILED: ${binary}: ${what}")
    set(failed TRUE)
endmacro()

foreach(binary ${BINARIES})
    get_filename_component(name ${binary} NAME)
    run(report ${READOBJ} --file-headers --sections --coff-load-config --coff-debug-directory ${binary})

    foreach(bit DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT GUARD_CF)
        string(FIND "${report}" "IMAGE_DLL_CHARACTERISTICS_${bit} " at)
        if(at EQUAL -1)
            fail(${name} "no ${bit}")
        endif()
    endforeach()
    string(FIND "${report}" "IMAGE_DLL_CHARACTERISTICS_EX_CET_COMPAT" cet_compat)
    set(continuations 0)
    if(report MATCHES "GuardEHContinuationCount: ([0-9]+)")
        set(continuations ${CMAKE_MATCH_1})
    endif()
    if(NOT cet_compat EQUAL -1 AND continuations EQUAL 0)
        fail(${name} "CET_COMPAT without an EH continuation table")
    endif()

    set(flags 0)
    if(report MATCHES "GuardFlags: (0x[0-9A-F]+)")
        set(flags ${CMAKE_MATCH_1})
    endif()
    math(EXPR instrumented "${flags} & 0x100")
    if(NOT instrumented)
        fail(${name} "guard flags ${flags} lack CF_INSTRUMENTED")
    endif()
    set(count 0)
    if(report MATCHES "GuardCFFunctionCount: ([0-9]+)")
        set(count ${CMAKE_MATCH_1})
    endif()
    if(NOT count GREATER 0)
        fail(${name} "no guarded functions")
    endif()
    message(STATUS "${name}: guard flags ${flags}, ${count} guarded functions")

    # The stack protection's guard is the image's security cookie, which the
    # loader seeds before any code of the image runs.
    if(NOT report MATCHES "SecurityCookie: 0x[0-9A-F]*[1-9A-F]")
        fail(${name} "no security cookie for the loader to seed the stack guard")
    endif()

    # The pointers the loader sets must be where the program cannot write.
    set(base 0)
    if(report MATCHES "ImageBase: (0x[0-9A-F]+)")
        set(base ${CMAKE_MATCH_1})
    endif()
    set(rdata_start -1)
    set(rdata_end -1)
    if(report MATCHES "Name: \\.rdata [^\n]*\n[ ]+VirtualSize: (0x[0-9A-F]+)\n[ ]+VirtualAddress: (0x[0-9A-F]+)")
        math(EXPR rdata_start "${base} + ${CMAKE_MATCH_2}")
        math(EXPR rdata_end "${rdata_start} + ${CMAKE_MATCH_1}")
    endif()
    foreach(pointer GuardCFCheckFunction GuardCFCheckDispatch)
        set(address 0)
        if(report MATCHES "${pointer}: (0x[0-9A-F]+)")
            set(address ${CMAKE_MATCH_1})
        endif()
        math(EXPR address "${address}")
        if(address EQUAL 0 OR address LESS rdata_start OR NOT address LESS rdata_end)
            fail(${name} "${pointer} ${address} is not inside .rdata")
        endif()
    endforeach()

    get_filename_component(directory ${binary} DIRECTORY)
    get_filename_component(base_name ${binary} NAME_WE)
    set(pdb ${directory}/${base_name}.pdb)
    if(EXISTS ${pdb})
        run(publics ${PDBUTIL} dump --publics ${pdb})
        foreach(symbol __stack_chk_fail __stack_chk_guard)
            string(FIND "${publics}" "`${symbol}`" at)
            if(at EQUAL -1)
                fail(${name} "no stack protection (${symbol} not linked)")
            endif()
        endforeach()
    endif()
endforeach()
if(failed)
    message(FATAL_ERROR "not hardened as shipped binaries must be")
endif()
