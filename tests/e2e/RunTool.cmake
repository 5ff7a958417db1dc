# Runs vr08-import once (under the emulator in a cross build) and compares
# what it did with what is expected, byte for byte.
#
#   PROGRAM, EMULATOR      the program and what runs it (may be empty)
#   ARGS                   its arguments, parted by '|'
#   WORKING_DIRECTORY      where it runs; paths in ARGS are relative to it
#   INPUT                  a file fed to standard input (optional)
#   ENV                    arguments of `cmake -E env` for the run, parted by '|'
#                          (VAR=VALUE, --unset=VAR; optional)
#   SETUP                  a CMake script run first in WORKING_DIRECTORY: it may
#                          make files and set variables that ARGS name as @VAR@
#   WRAPPER                a command that runs the program, parted by '|'
#                          (optional)
#   REMOVE                 a file removed before the run (optional)
#   EXPECT_STATUS          the exit status
#   EXPECT_STDOUT          a file standard output must equal (optional)
#   EXPECT_STDERR          a file standard error must equal (optional)
#   STDERR_MATCHES         a regular expression standard error must match
#   PRODUCED, EXPECT_PRODUCED  a file the run writes and what it must hold
#   PRODUCED_AS            a command, parted by '|', given the produced file:
#                          its standard output is compared instead (optional)
#   PRODUCED_MATCHES       a regular expression the produced file (or what
#                          PRODUCED_AS made of it) must match, in place of
#                          EXPECT_PRODUCED
#   NO_PRODUCED            a file the run must not write
#   STDOUT_TO              where standard output goes instead (/dev/full)
#   MERGED                 standard error goes where standard output goes,
#                          and EXPECT_STDOUT holds both
#   PIPE_BYTES             standard output goes to a reader that takes this
#                          many bytes and leaves; SIGPIPE is ignored
#   STDERR_NOT_MATCHES     a regular expression standard error must not match
#   TERMINAL               runs it in a terminal of its own (script(1)); its
#                          standard output is what the terminal showed
#   STDOUT_MATCHES, STDOUT_NOT_MATCHES  the same tests for standard output;
#                          <CR> in them stands for a carriage return
#   AFTER                  a CMake script run last in WORKING_DIRECTORY, with
#                          what SETUP set; it appends what it finds wrong to
#                          `failures`
# SETUP's variables stand for @VAR@ also in PRODUCED, NO_PRODUCED and
# WRAPPER.

if(SETUP)
    include(${SETUP})
endif()
foreach(configured ARGS PRODUCED NO_PRODUCED WRAPPER)
    string(CONFIGURE "${${configured}}" ${configured} @ONLY)
endforeach()
string(REPLACE "|" ";" arguments "${ARGS}")
set(output_dir ${CMAKE_CURRENT_BINARY_DIR})
string(MAKE_C_IDENTIFIER "${NAME}" stem)
set(stdout_file ${output_dir}/${stem}.stdout)
set(stderr_file ${output_dir}/${stem}.stderr)

if(REMOVE)
    file(REMOVE ${WORKING_DIRECTORY}/${REMOVE})
endif()

# One command line for every way of running: environment, wrapper, emulator,
# program, arguments.
set(command)
if(ENV)
    string(REPLACE "|" ";" environment "${ENV}")
    list(APPEND command ${CMAKE_COMMAND} -E env ${environment})
endif()
string(REPLACE "|" ";" wrapper "${WRAPPER}")
list(APPEND command ${wrapper} ${EMULATOR} ${PROGRAM})
# An empty argument is an argument too: appended as a list, it would be
# dropped.
foreach(argument IN LISTS arguments)
    string(APPEND command ";${argument}")
endforeach()
# The same, bracket-quoted for execute_process, where an unquoted list would
# drop the empty arguments again.
set(quoted_command)
foreach(word IN LISTS command)
    string(APPEND quoted_command " [==[${word}]==]")
endforeach()

set(streams)
if(INPUT)
    string(APPEND streams " INPUT_FILE [==[${INPUT}]==]")
endif()
set(output_file ${stdout_file})
if(STDOUT_TO)
    set(output_file ${STDOUT_TO})
endif()
if(MERGED)
    set(stderr_file ${stdout_file})
endif()
string(APPEND streams " OUTPUT_FILE [==[${output_file}]==] ERROR_FILE [==[${stderr_file}]==]")

if(TERMINAL)
    # Wide, so that nothing wraps, and with the program's own line ends.
    set(shell_line "stty cols 1000 -onlcr;")
    foreach(word IN LISTS command)
        string(REPLACE "'" "'\\''" word "${word}")
        string(APPEND shell_line " '${word}'")
    endforeach()
    set(run "COMMAND script -qec [==[${shell_line}]==] /dev/null RESULT_VARIABLE status")
elseif(PIPE_BYTES)
    # The status is the program's: the first command's of the pipe.
    set(run "COMMAND sh -c [==[trap '' PIPE; exec \"$@\"]==] sh ${quoted_command}
        COMMAND head -c ${PIPE_BYTES} RESULTS_VARIABLE statuses")
else()
    set(run "COMMAND ${quoted_command} RESULT_VARIABLE status")
endif()
cmake_language(EVAL CODE
    "execute_process(${run} WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==] ${streams})")
if(PIPE_BYTES)
    list(GET statuses 0 status)
endif()

set(failures)
if(NOT status STREQUAL EXPECT_STATUS)
    list(APPEND failures "exit status ${status}, expected ${EXPECT_STATUS}")
endif()

function(compare actual expected what)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${actual} ${expected} RESULT_VARIABLE differs)
    if(differs)
        execute_process(COMMAND diff -u ${expected} ${actual} OUTPUT_VARIABLE difference)
        set(failures ${failures} "${what} differs from ${expected}:\n${difference}" PARENT_SCOPE)
    endif()
endfunction()

if(EXPECT_STDOUT)
    compare(${stdout_file} ${EXPECT_STDOUT} "standard output")
endif()
if(EXPECT_STDERR)
    compare(${stderr_file} ${EXPECT_STDERR} "standard error")
endif()
# A stream against a regular expression it must (MATCHES) or must not
# (NOT_MATCHES) match; <CR> in the expression stands for a carriage return.
string(ASCII 13 carriage_return)
foreach(stream STDOUT STDERR)
    foreach(sense MATCHES NOT_MATCHES)
        set(expression "${${stream}_${sense}}")
        if(expression STREQUAL "")
            continue()
        endif()
        string(REPLACE "<CR>" "${carriage_return}" expression "${expression}")
        string(TOLOWER "${stream}" lower)
        file(READ ${${lower}_file} text)
        if(stream STREQUAL "STDOUT")
            set(what "standard output")
        else()
            set(what "standard error")
        endif()
        if(sense STREQUAL "MATCHES" AND NOT text MATCHES "${expression}")
            list(APPEND failures "${what} does not match '${expression}':\n${text}")
        elseif(sense STREQUAL "NOT_MATCHES" AND text MATCHES "${expression}")
            list(APPEND failures "${what} matches '${expression}':\n${text}")
        endif()
    endforeach()
endforeach()
if(PRODUCED)
    if(NOT EXISTS ${WORKING_DIRECTORY}/${PRODUCED})
        list(APPEND failures "${PRODUCED} was not written")
    else()
        set(produced ${WORKING_DIRECTORY}/${PRODUCED})
        if(PRODUCED_AS)
            string(REPLACE "|" ";" reader "${PRODUCED_AS}")
            execute_process(COMMAND ${reader} ${produced} RESULT_VARIABLE read_status
                OUTPUT_FILE ${output_dir}/${stem}.produced)
            if(read_status)
                list(APPEND failures "${PRODUCED_AS} could not read ${PRODUCED}: ${read_status}")
            endif()
            set(produced ${output_dir}/${stem}.produced)
        endif()
        if(EXPECT_PRODUCED)
            compare(${produced} ${EXPECT_PRODUCED} "${PRODUCED}")
        endif()
        if(PRODUCED_MATCHES)
            file(READ ${produced} text)
            if(NOT text MATCHES "${PRODUCED_MATCHES}")
                list(APPEND failures "${PRODUCED} does not match '${PRODUCED_MATCHES}':\n${text}")
            endif()
        endif()
    endif()
endif()
if(NO_PRODUCED AND EXISTS ${WORKING_DIRECTORY}/${NO_PRODUCED})
    list(APPEND failures "${NO_PRODUCED} was written")
endif()

if(AFTER)
    include(${AFTER})
endif()

if(failures)
    file(READ ${stderr_file} errors)
    string(JOIN "\n" report ${failures})
    message(FATAL_ERROR "${report}\n-- standard error was:\n${errors}")
endif()
