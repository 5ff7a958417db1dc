# A folder "dangling" holding a link to a file that does not exist, beside a
# file to import.
set(fixture ${CMAKE_CURRENT_LIST_DIR}/../fixtures/one-record.txt)
file(REMOVE_RECURSE ${WORKING_DIRECTORY}/dangling)
file(MAKE_DIRECTORY ${WORKING_DIRECTORY}/dangling)
file(COPY_FILE ${fixture} ${WORKING_DIRECTORY}/dangling/a.txt)
file(CREATE_LINK nowhere.txt ${WORKING_DIRECTORY}/dangling/gone.txt SYMBOLIC)
