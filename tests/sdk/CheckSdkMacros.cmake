# The macros the shipped headers leave defined in a host's file: those of a
# file that includes the same standard headers, plus only the SDK's own.
#
#   cmake -D COMPILER=<clang++> -D "FLAGS=<flags>" -D LANGUAGE=c++|c
#         -D SOURCE_DIR=<tree> -D FOLDER=<scratch> -P CheckSdkMacros.cmake
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
if(LANGUAGE STREQUAL "c")
    set(extension c)
    set(standard "#include <stdbool.h>\n#include <stddef.h>\n#include <stdint.h>\n")
    set(sdk "#include \"host/PluginTables.h\"\n")
else()
    set(extension cpp)
    set(standard "#include <atomic>\n#include <cstdint>\n#include <exception>\n"
        "#include <stddef.h>\n#include <stdint.h>\n#include <type_traits>\n#include <typeinfo>\n"
        "#include <utility>\n")
    string(CONCAT standard ${standard})
    file(GLOB headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/host/*.h)
    list(REMOVE_ITEM headers host/PluginTables.h)
    set(sdk "")
    foreach(header ${headers} platform/SysString.h)
        string(APPEND sdk "#include \"${header}\"\n")
    endforeach()
endif()
file(WRITE ${FOLDER}/standard.${extension} "${standard}")
file(WRITE ${FOLDER}/sdk.${extension} "${standard}${sdk}")

function(macro_names source result)
    execute_process(COMMAND ${COMPILER} ${FLAGS} -I${SOURCE_DIR} -dM -E ${source}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(status)
        message(FATAL_ERROR "preprocessing ${source} failed: ${errors}")
    endif()
    string(REGEX MATCHALL "#define [A-Za-z_0-9]+" defines "${output}")
    list(TRANSFORM defines REPLACE "#define " "")
    set(${result} ${defines} PARENT_SCOPE)
endfunction()

macro_names(${FOLDER}/standard.${extension} before)
macro_names(${FOLDER}/sdk.${extension} after)
list(REMOVE_ITEM after ${before})
set(foreign)
foreach(name ${after})
    if(NOT name MATCHES "^VR08_" AND NOT name STREQUAL "GUID_DEFINED")
        list(APPEND foreign ${name})
    endif()
endforeach()
if(foreign)
    message(FATAL_ERROR "the SDK's headers define macros that are not theirs: ${foreign}")
endif()
list(LENGTH after count)
message(STATUS "${count} macros of the SDK's own: ${after}")
