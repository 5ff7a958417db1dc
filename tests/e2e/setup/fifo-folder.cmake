# A folder "special" holding a FIFO that no one writes to (a reader of it
# would wait for ever), beside a file to import.
set(fixture ${CMAKE_CURRENT_LIST_DIR}/../fixtures/one-record.txt)
file(REMOVE_RECURSE ${WORKING_DIRECTORY}/special)
file(MAKE_DIRECTORY ${WORKING_DIRECTORY}/special)
file(COPY_FILE ${fixture} ${WORKING_DIRECTORY}/special/a.txt)
execute_process(COMMAND mkfifo ${WORKING_DIRECTORY}/special/pipe.txt COMMAND_ERROR_IS_FATAL ANY)
