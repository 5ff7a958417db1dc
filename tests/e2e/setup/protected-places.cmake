# Files of a run's own and files their owners protected, in a folder of the
# test's own that ARGS name as @OUT@: d.conf, a settings file, and c.map, a
# column map; cm.conf, a settings file that names c.map; ro.conf and
# ro.jsonl, read-only (444); kept.jsonl, older records; old.jsonl.part, what
# a killed run left beside old.jsonl; conf.fifo and map.fifo, FIFOs no one
# writes; loop.conf and loop.jsonl, links that lead to themselves.
# after/protected-places.cmake checks that each is still what it was. And
# placed.txt beside the folder, one record to import.
string(MAKE_C_IDENTIFIER "${NAME}" OUT)
set(OUT out-${OUT})
set(folder ${WORKING_DIRECTORY}/${OUT})
file(REMOVE_RECURSE ${folder})
file(MAKE_DIRECTORY ${folder})
set(fixtures ${CMAKE_CURRENT_LIST_DIR}/../fixtures)
file(COPY_FILE ${fixtures}/defaults.conf ${folder}/d.conf)
file(COPY_FILE ${fixtures}/columns-short.map ${folder}/c.map)
file(WRITE ${folder}/cm.conf "columns=c.map\n")
foreach(protected ro.conf ro.jsonl)
    file(WRITE ${folder}/${protected} "kept as it was\n")
    file(CHMOD ${folder}/${protected} PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
endforeach()
file(WRITE ${folder}/kept.jsonl "older records\n")
file(WRITE ${folder}/old.jsonl.part "left by a killed run\n")
foreach(named_pipe conf.fifo map.fifo)
    execute_process(COMMAND mkfifo ${folder}/${named_pipe})
endforeach()
foreach(loop loop.conf loop.jsonl)
    file(CREATE_LINK ${loop} ${folder}/${loop} SYMBOLIC)
endforeach()
file(COPY_FILE ${fixtures}/one-record.txt ${WORKING_DIRECTORY}/placed.txt ONLY_IF_DIFFERENT)
