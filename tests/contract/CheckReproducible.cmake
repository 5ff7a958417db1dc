# The same sources built in another folder give the same VR08.dll and
# VR08.pdb, byte for byte, and neither names the folders it was built in.
# The sources (the files git knows, committed or not) are copied to
# FOLDER/source, and the module alone is built there with the same preset.
#
#   cmake -D SOURCE=<tree> -D BUILD=<its build folder> -D FOLDER=<scratch>
#         -D PRESET=windows -D FILES=bin/VR08.dll,bin/VR08.pdb -P CheckReproducible.cmake
include(${CMAKE_CURRENT_LIST_DIR}/RunOrFail.cmake)

file(REMOVE_RECURSE ${FOLDER})
set(copy ${FOLDER}/source)
run(listed git -C ${SOURCE} ls-files --cached --others --exclude-standard)
string(REPLACE "\n" ";" listed "${listed}")
foreach(path ${listed})
    if(EXISTS ${SOURCE}/${path} AND NOT IS_DIRECTORY ${SOURCE}/${path})
        get_filename_component(directory ${copy}/${path} DIRECTORY)
        file(COPY ${SOURCE}/${path} DESTINATION ${directory})
    endif()
endforeach()

file(RELATIVE_PATH build_from_source ${SOURCE} ${BUILD})
set(other ${copy}/${build_from_source})
run(ignored ${CMAKE_COMMAND} --preset ${PRESET} -S ${copy})
run(ignored ${CMAKE_COMMAND} --build ${other} --target vr08_module)

set(failed FALSE)
string(REPLACE "," ";" FILES "${FILES}")
foreach(name ${FILES})
    file(SHA256 ${BUILD}/${name} first)
    file(SHA256 ${other}/${name} second)
    message(STATUS "${name}: ${first} here, ${second} in ${other}")
    if(NOT first STREQUAL second)
        message(SEND_ERROR "${name} differs between ${BUILD} and ${other}")
        set(failed TRUE)
    endif()
    # Neither the source folder nor the build folder, of either build.
    foreach(folder ${SOURCE} ${copy})
        file(STRINGS ${BUILD}/${name} named REGEX "${folder}" LIMIT_COUNT 1)
        if(named)
            message(SEND_ERROR "${name} names ${folder}: ${named}")
            set(failed TRUE)
        endif()
    endforeach()
endforeach()
if(failed)
    message(FATAL_ERROR "the build is not reproducible")
endif()
file(REMOVE_RECURSE ${FOLDER})
