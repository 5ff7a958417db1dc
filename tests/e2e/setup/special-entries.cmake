# Folders holding entries that are no file to import, beside one that is:
# "special" a FIFO that no one writes to (a reader of it would wait for
# ever), "dangling" a link to a file that does not exist.
set(fixture ${CMAKE_CURRENT_LIST_DIR}/../fixtures/one-record.txt)
foreach(folder special dangling)
    file(REMOVE_RECURSE ${WORKING_DIRECTORY}/${folder})
    file(MAKE_DIRECTORY ${WORKING_DIRECTORY}/${folder})
    file(COPY_FILE ${fixture} ${WORKING_DIRECTORY}/${folder}/a.txt)
endforeach()
execute_process(COMMAND mkfifo ${WORKING_DIRECTORY}/special/pipe.txt COMMAND_ERROR_IS_FATAL ANY)
file(CREATE_LINK nowhere.txt ${WORKING_DIRECTORY}/dangling/gone.txt SYMBOLIC)
