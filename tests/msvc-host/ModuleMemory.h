#pragma once
// The module's heap, seen from the host: what is in use, and a way to make
// the module's own allocations fail.

#include "Runtime.h"

// Bytes in use on the C runtime's heap, which the module and this host share.
size_t HeapInUse();

// Points the module's import of msvcrt's malloc at the host's, which fails
// the `failAt`-th allocation from now (0: none fails). False when the module
// imports no malloc.
bool InterceptModuleMalloc(HANDLE module);
void FailModuleAllocation(int failAt);
// Allocations the module asked for since the last FailModuleAllocation.
int ModuleAllocations();
