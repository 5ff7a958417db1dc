# For the check scripts run with cmake -P: runs a command and gives its
# standard output, or ends the script with the command and its errors.
function(run out)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(status)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command} failed: ${errors}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
