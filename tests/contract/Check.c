/*
 * Counts checks and prints the failed ones. The integer, pointer and wide-text checks boil down to
 * one comparison handed to CheckThat; CheckLines counts for itself because it prints two whole
 * lists. Both report through Failed and return false, leaving it to the caller whether to go on.
 * The counters are plain statics without a lock, so checks belong on one thread.
 */
#include "Check.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

static int checksRun;
static int checksFailed;

/* Every report is flushed at once: the next call into the module may be the
   one that brings the process down. */
static void Failed(const char* file, int line, const char* what) {
    ++checksFailed;
    /* Not flushed here: the callers add their details first and flush then. */
    printf("%s:%d: FAILED: %s\n", file, line, what);
}

void CheckArea(const char* name) {
    printf("-- %s\n", name);
    fflush(stdout);
}

bool CheckThat(const char* file, int line, bool holds, const char* what, const char* format, ...) {
    ++checksRun;
    if (holds) return true;
    Failed(file, line, what);
    va_list arguments;
    va_start(arguments, format);
    printf("    ");
    vprintf(format, arguments);
    printf("\n");
    va_end(arguments);
    fflush(stdout);
    return false;
}

bool CheckInt(const char* file, int line, const char* what, long long seen, long long expected) {
    return CheckThat(file, line, seen == expected, what, "saw %lld (0x%llx), expected %lld", seen,
                     (unsigned long long)seen, expected);
}

bool CheckPointer(const char* file, int line, const char* what, const void* seen,
                  const void* expected) {
    return CheckThat(file, line, seen == expected, what, "saw %p, expected %p", seen, expected);
}

bool CheckWide(const char* file, int line, const char* what, const wchar_t* seen,
               const wchar_t* expected) {
    /* Null equals only null, so null against an empty text fails; the report gives null a length
       of -1. */
    bool same = (!seen || !expected) ? seen == expected : wcscmp(seen, expected) == 0;
    return CheckThat(file, line, same, what,
                     "saw \"%s\" (%d code units), expected \"%s\" (%d code units)", UTF8(seen),
                     seen ? (int)wcslen(seen) : -1, UTF8(expected),
                     expected ? (int)wcslen(expected) : -1);
}

/* The same mark goes to both lists; where one has ended, only the other shows the arrow. */
static void PrintLines(const char* title, const char* const* lines, int count, int mark) {
    printf("  %s (%d):\n", title, count);
    for (int i = 0; i < count; ++i) printf("  %c %3d  %s\n", i == mark ? '>' : ' ', i, lines[i]);
}

bool CheckLines(const char* file, int line, const char* what, const CallLog* seen,
                const char* const* expected, int expectedCount) {
    ++checksRun;
    int firstDifference = -1;
    int common = seen->count < expectedCount ? seen->count : expectedCount;
    for (int i = 0; i < common && firstDifference < 0; ++i)
        if (strcmp(seen->lines[i], expected[i]) != 0) firstDifference = i;
    if (firstDifference < 0 && seen->count != expectedCount) firstDifference = common;
    /* Dropped calls fail the check even if all kept lines match; firstDifference is then -1 and no
       line is marked. */
    if (firstDifference < 0 && seen->dropped == 0) return true;

    Failed(file, line, what);
    printf("    first difference at line %d; %d lines seen, %d expected", firstDifference,
           seen->count, expectedCount);
    if (seen->dropped) printf(", %d more calls not kept", seen->dropped);
    printf("\n");
    /* Large enough, as LogCall never takes count past the capacity. */
    const char* seenLines[CALL_LOG_CAPACITY];
    for (int i = 0; i < seen->count; ++i) seenLines[i] = seen->lines[i];
    PrintLines("seen", seenLines, seen->count, firstDifference);
    PrintLines("expected", expected, expectedCount, firstDifference);
    fflush(stdout);
    return false;
}

int ChecksRun(void) { return checksRun; }
int ChecksFailed(void) { return checksFailed; }
