# Files whose names are in CP1251 bytes ("Ст.txt", "Су.txt"), not UTF-8, as
# Linux allows; ARGS name the first as @CP1251_NAME@. Printed as bytes, each
# would be invalid UTF-8; with each bad byte as U+FFFD, both the same name.
string(ASCII 209 242 CP1251_NAME)
string(APPEND CP1251_NAME ".txt")
string(ASCII 209 243 other_name)
string(APPEND other_name ".txt")
set(folder ${WORKING_DIRECTORY}/cp1251-names)
file(REMOVE_RECURSE ${folder})
file(MAKE_DIRECTORY ${folder})
foreach(name ${CP1251_NAME} ${other_name})
    file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/../fixtures/one-record.txt ${folder}/${name})
endforeach()
