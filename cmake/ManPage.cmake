# Writes the manual page as the built program makes it (--man), and the
# gzip-compressed copy a package ships (no name or time in it, so the same
# program gives the same bytes).
#
#   cmake -D PROGRAM=<vr08-import> -D PAGE=<.../vr08-import.1> -P ManPage.cmake
execute_process(COMMAND ${PROGRAM} --man OUTPUT_FILE ${PAGE}.new ERROR_VARIABLE said
    RESULT_VARIABLE status)
if(status OR NOT said STREQUAL "")
    file(REMOVE ${PAGE}.new)
    message(FATAL_ERROR "${PROGRAM} --man failed (${status}): ${said}")
endif()
file(RENAME ${PAGE}.new ${PAGE})
find_program(GZIP gzip REQUIRED)
execute_process(COMMAND ${GZIP} -9 -n -c ${PAGE} OUTPUT_FILE ${PAGE}.gz COMMAND_ERROR_IS_FATAL ANY)
