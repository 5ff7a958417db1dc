# Places for records, in a folder of the test's own that ARGS name as @OUT@:
# field.txt, a field file to import; hard.txt, a hard link to it; link.txt, a
# symbolic link to it; kept.jsonl, older records with permissions of their
# own (600), and to-kept.jsonl, a symbolic link to them; records.fifo, a FIFO;
# stdout, a link to /proc/self/fd/1 as /dev/stdout is; null, a node of the
# null device where one can be made.
# after/output-places.cmake checks that each is still what it was. And
# placed.txt beside the folder, one record to import, the same for every test.
string(MAKE_C_IDENTIFIER "${NAME}" OUT)
set(OUT out-${OUT})
set(folder ${WORKING_DIRECTORY}/${OUT})
file(REMOVE_RECURSE ${folder})
file(MAKE_DIRECTORY ${folder})
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/../fixtures/one-record.txt ${folder}/field.txt)
file(CREATE_LINK field.txt ${folder}/link.txt SYMBOLIC)
file(CREATE_LINK ${folder}/field.txt ${folder}/hard.txt)
file(WRITE ${folder}/kept.jsonl "older records\n")
file(CHMOD ${folder}/kept.jsonl PERMISSIONS OWNER_READ OWNER_WRITE)
file(CREATE_LINK kept.jsonl ${folder}/to-kept.jsonl SYMBOLIC)
execute_process(COMMAND mkfifo ${folder}/records.fifo)
file(CREATE_LINK /proc/self/fd/1 ${folder}/stdout SYMBOLIC)
execute_process(COMMAND mknod ${folder}/null c 1 3 OUTPUT_QUIET ERROR_QUIET)
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/../fixtures/one-record.txt ${WORKING_DIRECTORY}/placed.txt
    ONLY_IF_DIFFERENT)
