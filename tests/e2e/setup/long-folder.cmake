# A folder three levels deep with long Cyrillic names: its path is longer than
# the 260 characters that Windows' older file functions take.
set(long_folder "Съёмка_на_объекте_номер_один_для_проверки_длинного_пути_к_папке_с_полевыми_файлами_съёмки")
string(APPEND long_folder "/Второй_уровень_папок_с_длинными_русскими_именами_для_проверки_работы_программы_импорта")
string(APPEND long_folder "/Третий_уровень_папок_с_длинными_русскими_именами_для_проверки_работы_программы_импорта_данных")
file(MAKE_DIRECTORY ${WORKING_DIRECTORY}/${long_folder})
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/../fixtures/one-record.txt
     ${WORKING_DIRECTORY}/${long_folder}/Станция.txt)
