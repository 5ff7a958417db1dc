# The manual page as built: what the program writes now, every option its
# --help lists, and rendered by man (groff where man is not installed)
# without a warning.
#
#   cmake -D PROGRAM=<vr08-import> -D PAGE=<.../vr08-import.1.gz> -P CheckManPage.cmake
set(failed FALSE)
if(NOT EXISTS ${PAGE})
    message(FATAL_ERROR "no manual page was built: ${PAGE}")
endif()
find_program(GZIP gzip REQUIRED)
execute_process(COMMAND ${GZIP} -d -c ${PAGE} OUTPUT_VARIABLE page COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${PROGRAM} --man OUTPUT_VARIABLE written COMMAND_ERROR_IS_FATAL ANY)
if(NOT page STREQUAL written)
    message(SEND_ERROR "${PAGE} is not what ${PROGRAM} --man writes now")
    set(failed TRUE)
endif()

# The options are the lines of --help that start with one, and the settings
# command's.
set(options)
foreach(help_of "--help" "settings;--help")
    execute_process(COMMAND ${PROGRAM} ${help_of} OUTPUT_VARIABLE help COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "\n  -[^ \n]+" lines "${help}")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" names)
        string(REPLACE "," ";" names "${names}")
        list(APPEND options ${names})
    endforeach()
endforeach()
list(LENGTH options count)
if(count LESS 10)
    message(FATAL_ERROR "--help lists only ${count} options: ${options}")
endif()
foreach(option IN LISTS options)
    # As roff writes it: \fB\-\-output\fR.
    string(REPLACE "-" "\\-" roff "${option}")
    string(FIND "${page}" "\\fB${roff}\\fR" at)
    if(at EQUAL -1)
        message(SEND_ERROR "the manual page lacks ${option}, which --help lists")
        set(failed TRUE)
    endif()
endforeach()

# man's own check, as Debian's lintian runs it; groff's warnings, all of them,
# where man is not installed.
find_program(MAN man)
if(MAN)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80
        ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z ${PAGE}
        OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE status)
else()
    find_program(GROFF groff REQUIRED)
    execute_process(COMMAND ${GZIP} -d -c ${PAGE} COMMAND ${GROFF} -man -Tutf8 -ww -z
        OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE status)
endif()
if(status OR NOT warnings STREQUAL "")
    message(SEND_ERROR "the manual page does not render cleanly (${status}): ${warnings}")
    set(failed TRUE)
endif()
if(failed)
    message(FATAL_ERROR "the manual page is not as it should be")
endif()
message(STATUS "the manual page holds the ${count} options of --help: ${options}")
