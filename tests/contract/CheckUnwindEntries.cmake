# Each function named has an unwind entry in the binary. Windows unwinds a
# function without one as a leaf, so an exception that passes it skips its
# cleanups and leaves its callers' registers as it changed them; lld drops
# those of GCC's libstdc++ unless the build ties them to their functions
# (cmake/GccUnwindTables.py). The functions are found through the PDB.
#   BINARY, PDB          the binary and its PDB
#   READOBJ, PDBUTIL     the tools
#   FUNCTIONS            decorated names, parted by ','

include(${CMAKE_CURRENT_LIST_DIR}/RunOrFail.cmake)

run(headers ${READOBJ} --file-headers --sections ${BINARY})
string(REGEX MATCH "ImageBase: (0x[0-9A-Fa-f]+)" found "${headers}")
set(image_base ${CMAKE_MATCH_1})
run(publics ${PDBUTIL} dump -publics ${PDB})
run(unwind ${READOBJ} --unwind ${BINARY})

string(REPLACE "," ";" functions "${FUNCTIONS}")
set(failures 0)
foreach(function ${functions})
    string(REGEX MATCH "`${function}`[ \n]+flags = function, addr = ([0-9]+):([0-9]+)" found
        "${publics}")
    if(NOT found)
        message(SEND_ERROR "${function} is not in ${PDB}")
        math(EXPR failures "${failures} + 1")
        continue()
    endif()
    # The PDB gives the section by its number and the offset in decimal.
    set(offset ${CMAKE_MATCH_2})
    string(REGEX REPLACE "^0+" "" section ${CMAKE_MATCH_1})
    string(REGEX MATCH "Number: ${section}\n[^}]*VirtualAddress: (0x[0-9A-Fa-f]+)" found "${headers}")
    if(NOT found)
        message(FATAL_ERROR "no section ${section} in ${BINARY}")
    endif()
    math(EXPR address "${image_base} + ${CMAKE_MATCH_1} + ${offset}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING ${address} 2 -1 digits)
    string(TOUPPER ${digits} digits)
    string(FIND "${unwind}" "StartAddress: (0x${digits})" at)
    if(at EQUAL -1)
        message(SEND_ERROR "${function} at 0x${digits} has no unwind entry in ${BINARY}")
        math(EXPR failures "${failures} + 1")
    else()
        message(STATUS "${function} at 0x${digits}: unwind entry")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures} function(s) without an unwind entry")
endif()
