# Files named as Windows names its devices, in any case and with any
# extension, in a folder: device-names/ (which imports the .txt ones) and
# lpt1.log beside it, named on its own. Each holds one record.
set(folder ${WORKING_DIRECTORY}/device-names)
file(REMOVE_RECURSE ${folder})
file(MAKE_DIRECTORY ${folder})
foreach(name nul.txt CON.txt prn.txt Aux.TXT com1.txt lpt1.txt)
    file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/../fixtures/one-record.txt ${folder}/${name})
endforeach()
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/../fixtures/one-record.txt ${WORKING_DIRECTORY}/lpt1.log)
