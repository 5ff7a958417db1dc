# Files whose names hold what a terminal obeys: c1-name/ holds one named by
# the bytes 9B "[2J.txt", a CSI that clears the screen in code page 874
# (U+009B); control-name/ (for Linux: Windows names hold no control
# character) one named "a", ESC "[2J", a line feed, "b.txt".
set(fixture ${CMAKE_CURRENT_LIST_DIR}/../fixtures/one-record.txt)
string(ASCII 155 csi)
string(ASCII 27 escape)
foreach(folder c1-name control-name)
    file(REMOVE_RECURSE ${WORKING_DIRECTORY}/${folder})
    file(MAKE_DIRECTORY ${WORKING_DIRECTORY}/${folder})
endforeach()
file(COPY_FILE ${fixture} "${WORKING_DIRECTORY}/c1-name/${csi}[2J.txt")
file(COPY_FILE ${fixture} "${WORKING_DIRECTORY}/control-name/a${escape}[2J\nb.txt")
