/*
 * Counts failures in gFailures and prints them, while a passing check stays silent; both functions
 * hand ok back for callers to branch on.
 */
#include "Check.h"

int gFailures = 0;

bool Check(bool ok, const char* what, const char* context) {
    if (ok) return true;
    ++gFailures;
    printf("FAIL: %s%s%s\n", what, *context ? " " : "", context);
    return false;
}

bool CheckAt(bool ok, const char* what, const char* section, int call, const char* kind) {
    if (ok) return true;
    ++gFailures;
    printf("FAIL: %s (%s, call %d, %s)\n", what, section, call, kind);
    return false;
}
