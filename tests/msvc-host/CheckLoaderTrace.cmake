# Loads the module once under Wine's loader trace and fails when a library is
# loaded while the module attaches: after the loader's line for the module
# itself (its imports come before it) and before LoadLibraryW returns, which
# the host says on standard error, beside the trace.
#
#   cmake -D RUN=<wine-run.sh> -D HOST=<host.exe> -D MODULE=<VR08.dll> -P CheckLoaderTrace.cmake
#   cmake -D TRACE=<recorded trace> -D MODULE=<VR08.dll> -P CheckLoaderTrace.cmake
if(DEFINED TRACE)
    file(READ ${TRACE} trace)
else()
    set(ENV{VR08_WINEDEBUG} "+loaddll")
    execute_process(COMMAND ${RUN} ${HOST} ${MODULE} attach
        OUTPUT_VARIABLE output ERROR_VARIABLE trace RESULT_VARIABLE status)
    message("${output}")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the host failed (${status}):\n${trace}")
    endif()
endif()

get_filename_component(name ${MODULE} NAME)
string(REPLACE "." "\\." name_pattern "${name}")
string(REGEX MATCH "host: LoadLibraryW starts\n(.*)host: LoadLibraryW returned\n" during "${trace}")
set(during "${CMAKE_MATCH_1}")
if(NOT during MATCHES "Loaded [^\n]*\\\\${name_pattern}\"[^\n]*\n(.*)$")
    message(FATAL_ERROR "no loader line for ${name} inside LoadLibraryW: is the trace on?\n${trace}")
endif()
set(attaching "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "Loaded L\"[^\"]*\"" loaded "${attaching}")
if(loaded)
    string(REPLACE ";" "\n  " loaded "${loaded}")
    message(FATAL_ERROR "libraries loaded while ${name} attaches, under the loader lock:\n  ${loaded}")
endif()
message(STATUS "no library loaded while ${name} attaches")
