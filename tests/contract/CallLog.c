/*
 * Keeps calls as text lines of fixed size, in order, and turns wide text into UTF-8 for lines and
 * reports.
 */
#include "CallLog.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

void LogClear(CallLog* log) {
    log->count = 0;
    log->dropped = 0;
}

void LogCall(CallLog* log, const char* format, ...) {
    if (log->count == CALL_LOG_CAPACITY) {
        ++log->dropped;
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    /* A longer line is cut to 255 bytes and its terminating null. */
    vsnprintf(log->lines[log->count++], CALL_LOG_LINE, format, arguments);
    va_end(arguments);
}

void LogPrint(const CallLog* log) {
    printf("  calls so far (%d):\n", log->count);
    for (int i = 0; i < log->count; ++i) printf("    %3d  %s\n", i, log->lines[i]);
    fflush(stdout);
}

const char* ToUtf8(Utf8Buffer* buffer, const wchar_t* text) {
    if (!text) return "(null)";
    int written = WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer->text, (int)sizeof buffer->text,
                                      NULL, NULL);
    /* Zero is a failure, as when the text and its null need more than 1024 bytes. */
    if (written == 0)
        snprintf(buffer->text, sizeof buffer->text, "(text not convertible to UTF-8)");
    return buffer->text;
}
