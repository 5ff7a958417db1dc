# One file whose name is in CP1251 bytes ("Ст.txt"), alone in its folder
# cp1251-name/. Wine shows each such byte as U+FFFD.
string(ASCII 209 242 name)
set(folder ${WORKING_DIRECTORY}/cp1251-name)
file(REMOVE_RECURSE ${folder})
file(MAKE_DIRECTORY ${folder})
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/../fixtures/one-record.txt ${folder}/${name}.txt)
