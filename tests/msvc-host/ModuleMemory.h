#pragma once
// The module's heap, seen from the host: what is in use, and a way to make
// the module's own allocations fail.

#include "Runtime.h"

// Bytes in use on the C runtime's heap, which the module and this host share.
size_t HeapInUse();

// Points the module's imports of msvcrt's malloc and oleaut32's
// SysFreeString at the host's own, which pass the calls on and count them.
// False when the module imports either otherwise.
bool InterceptModuleImports(HANDLE module);

// Makes the `failAt`-th allocation of the module from now fail (0: none).
void FailModuleAllocation(int failAt);
// Allocations the module asked for since the last FailModuleAllocation.
int ModuleAllocations();

// The texts the host hands the module in GetRowText, each of which the module
// must free exactly once with SysFreeString.
void StartRowTextLedger();
void HandedRowText(BSTR text);
// True when every text handed out since the start was freed exactly once.
bool RowTextsFreedOnce();
