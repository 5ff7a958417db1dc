# The installed Windows binaries carry no debug information, each holds a
# link to its NAME.debug, and that file, installed beside it, holds what was
# taken out.
#   BUILD, PREFIX   the build folder and where to install it
#   OBJDUMP         the toolchain's objdump
#   FILES           the installed binaries, relative to PREFIX, parted by '|'

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
    OUTPUT_QUIET RESULT_VARIABLE status)
if(status)
    message(FATAL_ERROR "cmake --install failed")
endif()

function(sections file out)
    execute_process(COMMAND ${OBJDUMP} -h ${file} OUTPUT_VARIABLE text RESULT_VARIABLE status)
    if(status)
        message(FATAL_ERROR "${OBJDUMP} cannot read ${file}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE "|" ";" files "${FILES}")
foreach(name ${files})
    sections(${PREFIX}/${name} shipped)
    if(shipped MATCHES "\\.debug_")
        message(FATAL_ERROR "${name} carries debug sections")
    endif()
    if(NOT shipped MATCHES "\\.gnu_debuglink")
        message(FATAL_ERROR "${name} holds no link to its debug information")
    endif()
    if(NOT EXISTS ${PREFIX}/${name}.debug)
        message(FATAL_ERROR "${name}.debug is not installed beside ${name}")
    endif()
    sections(${PREFIX}/${name}.debug kept)
    if(NOT kept MATCHES "\\.debug_info")
        message(FATAL_ERROR "${name}.debug holds no debug information")
    endif()
endforeach()
