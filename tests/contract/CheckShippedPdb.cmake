# The installed Windows binaries carry no debug information, and the PDB
# installed beside each is the one a debugger takes for it: the GUID and age
# in the binary's debug directory are the PDB's, and an address inside each
# function named resolves through the PDB to that function and a line of its
# source file. llvm-symbolizer finds the PDB as a debugger does, by the file
# name the binary holds, beside the binary.
#   BUILD, PREFIX                  the build folder and where to install it
#   OBJDUMP, READOBJ, PDBUTIL,
#   SYMBOLIZER                     the tools
#   CASES   per binary, parted by '|': its path relative to PREFIX, then
#           FUNCTION@SOURCE pairs parted by ',' (SOURCE relative to the
#           source folder), e.g. bin/VR08.dll,CreatePlugin@plugin/CreatePlugin.cpp

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
    OUTPUT_QUIET RESULT_VARIABLE status)
if(status)
    message(FATAL_ERROR "cmake --install failed")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/RunOrFail.cmake)

# The debug directory gives the GUID's 16 bytes as stored; the PDB gives the
# GUID written out, its first three fields little-endian.
function(guid_of_bytes bytes out)
    string(REPLACE " " ";" b "${bytes}")
    list(GET b 3 2 1 0 first)
    list(GET b 5 4 second)
    list(GET b 7 6 third)
    list(GET b 8 9 fourth)
    list(SUBLIST b 10 6 fifth)
    foreach(part first second third fourth fifth)
        string(REPLACE ";" "" ${part} "${${part}}")
    endforeach()
    set(${out} "${first}-${second}-${third}-${fourth}-${fifth}" PARENT_SCOPE)
endfunction()

function(check_binary name functions)
    set(binary ${PREFIX}/${name})
    get_filename_component(folder ${binary} DIRECTORY)
    get_filename_component(base ${binary} NAME_WE)
    set(pdb ${folder}/${base}.pdb)
    message(STATUS "${name}")

    run(sections ${OBJDUMP} -h ${binary})
    if(sections MATCHES "\\.debug_")
        message(FATAL_ERROR "${name} carries debug sections")
    endif()
    if(NOT EXISTS ${pdb})
        message(FATAL_ERROR "${base}.pdb is not installed beside ${name}")
    endif()

    run(directory ${READOBJ} --coff-debug-directory ${binary})
    if(NOT directory MATCHES "PDBGUID: \\(([0-9A-F ]+)\\)[ \r\n]+PDBAge: ([0-9]+)[ \r\n]+PDBFileName: ([^\r\n]*)")
        message(FATAL_ERROR "${name} has no CodeView record in its debug directory:\n${directory}")
    endif()
    guid_of_bytes("${CMAKE_MATCH_1}" binary_guid)
    set(binary_age ${CMAKE_MATCH_2})
    set(named ${CMAKE_MATCH_3})
    message(STATUS "  debug directory: GUID {${binary_guid}} age ${binary_age}, PDB \"${named}\"")
    if(NOT named STREQUAL "${base}.pdb")
        message(FATAL_ERROR "${name} names its PDB \"${named}\", not \"${base}.pdb\" alone")
    endif()

    run(summary ${PDBUTIL} dump -summary ${pdb})
    if(NOT summary MATCHES "Age: ([0-9]+)[ \r\n]+GUID: {([0-9A-F-]+)}")
        message(FATAL_ERROR "${PDBUTIL} gives no GUID and age for ${base}.pdb:\n${summary}")
    endif()
    message(STATUS "  ${base}.pdb:        GUID {${CMAKE_MATCH_2}} age ${CMAKE_MATCH_1}")
    if(NOT CMAKE_MATCH_2 STREQUAL binary_guid OR NOT CMAKE_MATCH_1 STREQUAL binary_age)
        message(FATAL_ERROR "${base}.pdb is not the PDB of ${name}")
    endif()

    run(headers ${READOBJ} --sections ${binary})
    run(symbols ${PDBUTIL} dump -symbols ${pdb})
    foreach(pair ${functions})
        string(REPLACE "@" ";" pair "${pair}")
        list(GET pair 0 function)
        list(GET pair 1 source)
        string(REGEX REPLACE "([][.*+?^$()|\\])" "\\\\\\1" pattern "${function}")
        if(NOT symbols MATCHES "S_GPROC32 [^\n]*`${pattern}`[ \r\n]+[^\n]*addr = ([0-9]+):([0-9]+), code size = ([0-9]+)")
            message(FATAL_ERROR "${base}.pdb describes no function ${function}")
        endif()
        set(section ${CMAKE_MATCH_1})
        set(start ${CMAKE_MATCH_2})
        set(size ${CMAKE_MATCH_3})
        # Decimal, padded with zeros.
        string(REGEX REPLACE "^0+([0-9])" "\\1" section "${section}")
        string(REGEX REPLACE "^0+([0-9])" "\\1" start "${start}")
        math(EXPR offset "${start} + ${size} / 2")
        if(NOT headers MATCHES "Number: ${section}[ \r\n]+Name:[^\n]*[ \r\n]+VirtualSize:[^\n]*[ \r\n]+VirtualAddress: (0x[0-9A-F]+)")
            message(FATAL_ERROR "${name} has no section ${section}")
        endif()
        math(EXPR address "${CMAKE_MATCH_1} + ${offset}" OUTPUT_FORMAT HEXADECIMAL)

        run(resolved ${SYMBOLIZER} --obj=${binary} --relative-address ${address})
        string(STRIP "${resolved}" resolved)
        string(REPLACE "\n" "\n    " shown "${resolved}")
        message(STATUS "  ${function} at ${address} (relative to the image base):\n    ${shown}")
        # Frames inlined at the address come first; the function itself last.
        string(REGEX MATCH "([^\n]+)\n([^\n]+):([0-9]+):[0-9]+$" outer "${resolved}")
        set(outer_name "${CMAKE_MATCH_1}")
        set(outer_file "${CMAKE_MATCH_2}")
        set(outer_line "${CMAKE_MATCH_3}")
        string(REPLACE "\\" "/" outer_file "${outer_file}")
        # The PDB names sources relative to the repository (Reproducible.cmake).
        if(NOT outer_name MATCHES "^${pattern}(\\(|$)" OR NOT outer_file MATCHES "(^|/)${source}$"
                OR NOT outer_line GREATER 0)
            message(FATAL_ERROR "${function} in ${name} does not resolve to itself in ${source}")
        endif()
    endforeach()
endfunction()

string(REPLACE "|" ";" cases "${CASES}")
foreach(entry ${cases})
    string(REPLACE "," ";" entry "${entry}")
    list(POP_FRONT entry name)
    check_binary(${name} "${entry}")
endforeach()
