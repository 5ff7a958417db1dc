# What setup/output-places.cmake made is still there as it was: the field
# file untouched, the links still links, the FIFO still a FIFO and the device
# a device, the older
# records' permissions kept, no file left beside any of them; a new file has
# the permissions the umask of the run (027) leaves.
set(folder ${WORKING_DIRECTORY}/${OUT})
file(READ ${folder}/field.txt field)
file(READ ${CMAKE_CURRENT_LIST_DIR}/../fixtures/one-record.txt original)
if(NOT field STREQUAL original)
    list(APPEND failures "${OUT}/field.txt was written over")
endif()
foreach(link link.txt to-kept.jsonl stdout)
    if(NOT IS_SYMLINK ${folder}/${link})
        list(APPEND failures "${OUT}/${link} is no longer a symbolic link")
    endif()
endforeach()
file(GLOB left ${folder}/*.part)
if(left)
    list(APPEND failures "left beside: ${left}")
endif()
execute_process(COMMAND stat -c %F ${folder}/records.fifo OUTPUT_VARIABLE kind
    OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT kind STREQUAL "fifo")
    list(APPEND failures "${OUT}/records.fifo is now a ${kind}")
endif()
if(EXISTS ${folder}/null)
    execute_process(COMMAND stat -c %F ${folder}/null OUTPUT_VARIABLE kind
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT kind STREQUAL "character special file")
        list(APPEND failures "${OUT}/null is now a ${kind}")
    endif()
endif()
foreach(file_and_mode "kept.jsonl|600" "new.jsonl|640")
    string(REPLACE "|" ";" pair "${file_and_mode}")
    list(GET pair 0 file)
    list(GET pair 1 mode)
    if(EXISTS ${folder}/${file})
        execute_process(COMMAND stat -c %a ${folder}/${file} OUTPUT_VARIABLE actual
            OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT actual STREQUAL mode)
            list(APPEND failures "${OUT}/${file} has mode ${actual}, not ${mode}")
        endif()
    endif()
endforeach()
