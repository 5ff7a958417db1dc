# The host vendors' guide's example in C, as a vendor copies it: compiled
# from the SDK's C header alone, linked against the system DLLs, and run
# against the module, whose name and identifier it prints.
#
#   cmake -D GUIDE=<host-vendors.md> -D COMPILER=<clang> -D "FLAGS=<flags>"
#         -D INCLUDE=<folder of host/ and platform/> -D "EMULATOR=<runner>"
#         -D MODULE=<VR08.dll> -D FOLDER=<scratch> -P CheckGuideExample.cmake
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
file(READ ${GUIDE} guide)
string(FIND "${guide}" "```c\n" start)
if(start LESS 0)
    message(FATAL_ERROR "the guide holds no example in C")
endif()
math(EXPR start "${start} + 5")
string(SUBSTRING "${guide}" ${start} -1 rest)
string(FIND "${rest}" "```" end)
string(SUBSTRING "${rest}" 0 ${end} example)
file(WRITE ${FOLDER}/example.c "${example}")

execute_process(COMMAND ${COMPILER} ${FLAGS} -std=c11 -Wall -Wextra -Werror -municode
        -I${INCLUDE} ${FOLDER}/example.c -loleaut32 -o ${FOLDER}/example.exe
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status)
    message(FATAL_ERROR "the guide's example does not compile:\n${output}")
endif()
execute_process(COMMAND ${EMULATOR} ${FOLDER}/example.exe ${MODULE}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(status OR NOT output MATCHES "^VR08 \\{6A30664D-")
    message(FATAL_ERROR "the guide's example printed \"${output}\" (status ${status}): ${errors}")
endif()
message(STATUS "the guide's example: ${output}")
