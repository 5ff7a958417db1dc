# Files whose reading takes the module more memory than a limited run has: ten
# million empty lines (each a string of its own to the module), one line of
# 100 MB alone, the same line between two records, and 17 MB of records
# between which CR alone ends no line (one line the module cuts into fields).
# Made once a build.
set(station "1|St1|00011|%14.06.2023 IVN   OPORA|1.552|0|0|0|")
set(observation "101|Corner|21010|%14.06.2023 IVN   ZD|1.300|45.1205|91.0340|23.456|")
if(NOT EXISTS ${WORKING_DIRECTORY}/empty-lines.txt)
    string(REPEAT "\n" 10000000 empty_lines)
    file(WRITE ${WORKING_DIRECTORY}/empty-lines.txt "${empty_lines}")
endif()
if(NOT EXISTS ${WORKING_DIRECTORY}/long-line-between.txt)
    string(REPEAT "x" 100000000 long_line)
    file(WRITE ${WORKING_DIRECTORY}/long-line.txt "${long_line}\n")
    file(WRITE ${WORKING_DIRECTORY}/long-line-between.txt "${station}\n${long_line}\n${observation}\n")
endif()
if(NOT EXISTS ${WORKING_DIRECTORY}/cr-only-records.txt)
    string(REPEAT "${station}\r" 400000 records)
    file(WRITE ${WORKING_DIRECTORY}/cr-only-records.txt "${records}\n")
endif()
