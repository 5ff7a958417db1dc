# Each package, installed by itself, holds every file its guides link: a
# reader who has only the runtime, or only the SDK, follows no link to
# nothing.
#
#   cmake -D BUILD=<build folder> -D FOLDER=<scratch> -D COMPONENTS="runtime;sdk"
#         -P CheckPackageLinks.cmake
file(REMOVE_RECURSE ${FOLDER})
set(failed FALSE)
foreach(component ${COMPONENTS})
    set(root ${FOLDER}/${component})
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --component ${component}
        --prefix ${root} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(status)
        message(FATAL_ERROR "installing ${component} failed: ${output}")
    endif()
    file(GLOB_RECURSE guides ${root}/*.md)
    if(NOT guides)
        message(SEND_ERROR "${component} holds no guide")
        set(failed TRUE)
    endif()
    foreach(guide ${guides})
        file(READ ${guide} text)
        get_filename_component(folder ${guide} DIRECTORY)
        file(RELATIVE_PATH shown ${root} ${guide})
        # A link's target may stand on the line after its text. A list item
        # must hold no bracket, or CMake would not part the list there.
        string(REPLACE "](" "<link>(" text "${text}")
        string(REGEX MATCHALL "<link>\\([^)]+\\)" links "${text}")
        foreach(link ${links})
            string(REGEX REPLACE "^<link>\\(([^)#]*).*$" "\\1" target "${link}")
            if(target STREQUAL "" OR target MATCHES "^[a-z]+:")
                continue()
            endif()
            if(NOT EXISTS ${folder}/${target})
                message(SEND_ERROR "${component}: ${shown} links ${target}, which the package lacks")
                set(failed TRUE)
            endif()
        endforeach()
    endforeach()
endforeach()
if(failed)
    message(FATAL_ERROR "a package's guides link files it does not hold")
endif()
file(REMOVE_RECURSE ${FOLDER})
