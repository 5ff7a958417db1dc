#pragma once
// Reporting: each failed check prints a line; the exit status tells the rest.

#include "Runtime.h"

extern int gFailures;

// Prints "FAIL: <what> (<context>)" when `ok` is false; returns `ok`.
bool Check(bool ok, const char* what, const char* context = "");
// The same with the case's injection point for a context.
bool CheckAt(bool ok, const char* what, const char* section, int call, const char* kind);
