#pragma once
// The module's life in the host's process: loaded and unloaded again and
// again, and what the loader does while the module attaches.

#include "Runtime.h"

// Where a cycle imports: on the host's thread, or on a new thread of the
// host's each time, which ends before the unload.
enum class CycleThread { Host, New };
// From which paths: the module's, or in each cycle the module's and then a
// copy of it in a folder of its own, under the same name.
enum class CycleCopies { One, Two };

// Loads the module from `path`, creates the plugin, imports both files,
// releases it and unloads the module, `cycles` times (at least 100); what the
// process holds after cycle 100 and after the last must be the same.
void LoadAndUnloadCycles(const wchar_t* path, int cycles, CycleThread thread, CycleCopies copies);

// Loads and unloads the module once, saying on standard error, where Wine's
// loader trace goes too, when LoadLibraryW starts and when it has returned.
void AttachTraced(const wchar_t* path);
