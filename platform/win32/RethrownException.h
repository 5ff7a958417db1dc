#pragma once
// Where an MSVC runtime keeps the exception a `throw;` rethrows. MSVC raises
// `throw;` with neither object nor ThrowInfo in the record (Windows leaves
// it so; Wine fills it in on some paths), and the runtime that raised it
// takes the exception its innermost catch on this thread is handling.

#include "platform/win32/WindowsHeaders.h"

namespace Platform::Msvc {

struct HandledExceptions {
    // What each MSVC runtime loaded in the process is handling on this
    // thread, at most one record each, null past the last.
    const EXCEPTION_RECORD* records[8] = {};
    // False when a loaded runtime could not be asked.
    bool complete = true;
};

// Asks every MSVC runtime already loaded; loads none.
HandledExceptions ExceptionsBeingHandled();

}  // namespace Platform::Msvc
