# A folder that cannot be listed: no permission to read it. It stays empty, so
# that the build folder can still be removed.
set(locked ${WORKING_DIRECTORY}/locked)
if(EXISTS ${locked})
    execute_process(COMMAND chmod 700 ${locked})
    file(REMOVE_RECURSE ${locked})
endif()
file(MAKE_DIRECTORY ${locked})
execute_process(COMMAND chmod 000 ${locked})
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/../fixtures/one-record.txt ${WORKING_DIRECTORY}/readable.txt)
# And a file that cannot be read.
file(WRITE ${WORKING_DIRECTORY}/locked.txt "")
execute_process(COMMAND chmod 000 ${WORKING_DIRECTORY}/locked.txt)
