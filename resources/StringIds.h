/* Identifiers of the module's string table and its texts, the one source for
   the C++ code and for VR08.rc. The texts are UTF-8; the resource compiler
   reads them with code page 65001 and stores them as UTF-16. Plain C and
   preprocessor only, so that the resource compiler can read it too. */
#ifndef VR08_RESOURCES_STRING_IDS_H
#define VR08_RESOURCES_STRING_IDS_H

#define IDS_FILE_OPEN_ERROR 101
#define IDS_UNKNOWN_FORMAT 102
#define IDS_SETTINGS_TITLE 103
#define IDS_CODE_START_LABEL 104
#define IDS_ERROR_CAPTION 105
#define IDS_CODE_START_RANGE 106

#define VR08_TEXT_FILE_OPEN_ERROR "Ошибка при открытии файла"
#define VR08_TEXT_UNKNOWN_FORMAT "Неизвестный формат файла"
#define VR08_TEXT_SETTINGS_TITLE "Настройка чтения кода"
#define VR08_TEXT_CODE_START_LABEL "Начальная позиция кода"
#define VR08_TEXT_ERROR_CAPTION "Ошибка"
#define VR08_TEXT_CODE_START_RANGE "Позиция должна быть числом в интервале от 1 до 39"

/* The version resource; its numbers are in Version.h, made from the
   project's version. */
#define VR08_TEXT_FILE_DESCRIPTION "Модуль импорта данных"
#define VR08_INTERNAL_NAME "VR08"
#define VR08_ORIGINAL_FILENAME "VR08.dll"
#define VR08_PRODUCT_NAME "VR08"
#define VR08_COMPANY_NAME "VR08"
#define VR08_LEGAL_COPYRIGHT "Copyright (C) 2026 VR08"

#define VR08_LANGUAGE_RUSSIAN 0x0419

#endif
