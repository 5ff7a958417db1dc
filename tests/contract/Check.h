/* Checks that report every value they saw and let the run go on, so that one
   run shows everything that is wrong. Each returns whether it held. */
#ifndef VR08_CONTRACT_CHECK_H
#define VR08_CONTRACT_CHECK_H

#include <stdbool.h>
#include <stddef.h>
#include <stdio.h>
#include <wchar.h>

#include "CallLog.h"

/* Announces the area under test, so that a crash shows where it happened. */
void CheckArea(const char* name);

bool CheckThat(const char* file, int line, bool holds, const char* what, const char* format, ...)
    __attribute__((format(__MINGW_PRINTF_FORMAT, 5, 6)));
bool CheckInt(const char* file, int line, const char* what, long long seen, long long expected);
bool CheckPointer(const char* file, int line, const char* what, const void* seen,
                  const void* expected);
/* A null `expected` asks for a null `seen`. */
bool CheckWide(const char* file, int line, const char* what, const wchar_t* seen,
               const wchar_t* expected);
bool CheckLines(const char* file, int line, const char* what, const CallLog* seen,
                const char* const* expected, int expectedCount);

#define CHECK(holds, what, ...) CheckThat(__FILE__, __LINE__, (holds), (what), __VA_ARGS__)
#define CHECK_INT(what, seen, expected) CheckInt(__FILE__, __LINE__, (what), (seen), (expected))
#define CHECK_POINTER(what, seen, expected) \
    CheckPointer(__FILE__, __LINE__, (what), (seen), (expected))
#define CHECK_WIDE(what, seen, expected) CheckWide(__FILE__, __LINE__, (what), (seen), (expected))
#define CHECK_LINES(what, seen, expected, count) \
    CheckLines(__FILE__, __LINE__, (what), (seen), (expected), (count))

#define COUNT_OF(array) ((int)(sizeof(array) / sizeof((array)[0])))

int ChecksRun(void);
int ChecksFailed(void);

#endif
