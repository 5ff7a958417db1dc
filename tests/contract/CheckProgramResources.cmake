# vr08-import.exe carries the project's version in its version resource, and
# a manifest that asks for long paths, names the Windows releases it supports
# and no elevation. windres reads the resources back as a script; the
# manifest is UTF-8 text inside the image.
#
#   cmake -D WINDRES=<windres> -D PROGRAM=<exe> -D VERSION=<x.y.z> -P CheckProgramResources.cmake
include(${CMAKE_CURRENT_LIST_DIR}/RunOrFail.cmake)

run(script ${WINDRES} -i ${PROGRAM} -O rc)
string(REPLACE "." ", " numbers "${VERSION}")
set(expected
    "FILEVERSION ${numbers}, 0"
    "PRODUCTVERSION ${numbers}, 0"
    "FILETYPE 0x1\n"
    "VALUE \"OriginalFilename\", \"vr08-import.exe\""
    "VALUE \"ProductName\", \"VR08\"")
file(STRINGS ${PROGRAM} manifest REGEX "supportedOS|longPathAware|requestedExecutionLevel")
string(JOIN "\n" manifest ${manifest})
set(expected_in_manifest
    "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true</longPathAware>"
    "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"
    "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>")

set(failed FALSE)
foreach(text ${expected})
    string(FIND "${script}" "${text}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "the version resource of ${PROGRAM} lacks: ${text}")
        set(failed TRUE)
    endif()
endforeach()
foreach(text ${expected_in_manifest})
    string(FIND "${manifest}" "${text}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "the manifest of ${PROGRAM} lacks: ${text}")
        set(failed TRUE)
    endif()
endforeach()
if(failed)
    message(FATAL_ERROR "${PROGRAM}: resources incomplete")
endif()
