# A file whose name is in CP1251 bytes ("Ст.txt"), not UTF-8, as Linux
# allows; ARGS name it as @CP1251_NAME@.
string(ASCII 209 242 CP1251_NAME)
string(APPEND CP1251_NAME ".txt")
set(folder ${WORKING_DIRECTORY}/cp1251-names)
file(REMOVE_RECURSE ${folder})
file(MAKE_DIRECTORY ${folder})
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/../fixtures/one-record.txt ${folder}/${CP1251_NAME})
