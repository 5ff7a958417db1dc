/* The calls the module makes on the host's objects, one line of UTF-8 text
   each ("BeginStation ST1", "Release angle#2"), so that a whole sequence can
   be compared with the expected one and printed when it differs. */
#ifndef VR08_CONTRACT_CALL_LOG_H
#define VR08_CONTRACT_CALL_LOG_H

#include <stddef.h>
#include <stdio.h> /* __MINGW_PRINTF_FORMAT: the printf this compiler checks formats as */
#include <wchar.h>

enum { CALL_LOG_CAPACITY = 256, CALL_LOG_LINE = 256 };

typedef struct CallLog {
    int count;
    int dropped; /* lines past the capacity, counted so a check can fail */
    char lines[CALL_LOG_CAPACITY][CALL_LOG_LINE];
} CallLog;

void LogClear(CallLog* log);
void LogCall(CallLog* log, const char* format, ...)
    __attribute__((format(__MINGW_PRINTF_FORMAT, 2, 3)));
/* For a report when the run cannot go on to compare the log. */
void LogPrint(const CallLog* log);

/* Wide text as UTF-8 for a log line or a report; "(null)" for null. */
typedef struct Utf8Buffer {
    char text[1024];
} Utf8Buffer;
const char* ToUtf8(Utf8Buffer* buffer, const wchar_t* text);
/* The buffer lives until the end of the enclosing block. */
#define UTF8(text) ToUtf8(&(Utf8Buffer){{0}}, (text))

#endif
