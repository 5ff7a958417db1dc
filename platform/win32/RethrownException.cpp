#include "platform/win32/RethrownException.h"

namespace Platform::Msvc {
namespace {

// The runtimes a host built by MSVC may take its C++ support from, newest
// first. vcruntime140.dll keeps it for every later MSVC.
constexpr const wchar_t* kRuntimes[] = {L"vcruntime140.dll", L"msvcr120.dll", L"msvcr110.dll",
                                        L"msvcr100.dll",     L"msvcr90.dll",  L"msvcr80.dll",
                                        L"msvcrt.dll"};

using CurrentException = void** (*)();
using QuerySize = int (*)();
using Register = int (*)(EXCEPTION_POINTERS* pointers, void* storage);
using Unregister = void (*)(void* storage, int inUse);

// What the runtimes' catch blocks keep: their FRAMEINFO, then the exception
// and context they replace. Room to spare beyond it: the size
// __CxxQueryExceptionSize gives is no measure of the layout (Wine's msvcrt.dll
// gives another than these 32 bytes, which its functions write all the same).
struct CatchStorage {
    void* object;
    void* next;
    EXCEPTION_RECORD* replaced;
    CONTEXT* replacedContext;
    void* spare[4];
};

template <class Function>
Function Find(HMODULE runtime, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(runtime, name)));
}

// The record `runtime` is handling; false when it cannot tell.
bool HandledBy(HMODULE runtime, const EXCEPTION_RECORD*& record) {
    // vcruntime140.dll (and Wine's ucrtbase.dll behind it) says it outright.
    if (const auto current = Find<CurrentException>(runtime, "__current_exception")) {
        record = static_cast<const EXCEPTION_RECORD*>(*current());
        return true;
    }
    // The older runtimes tell it to a catch they register: it is the one
    // the new catch replaces, and comes back when the catch is unregistered
    // as still in use, which destroys nothing.
    const auto size = Find<QuerySize>(runtime, "__CxxQueryExceptionSize");
    const auto enter = Find<Register>(runtime, "__CxxRegisterExceptionObject");
    const auto leave = Find<Unregister>(runtime, "__CxxUnregisterExceptionObject");
    if (!size || !enter || !leave || size() > static_cast<int>(sizeof(CatchStorage))) return false;
    EXCEPTION_RECORD none = {};
    EXCEPTION_POINTERS pointers = {&none, nullptr};
    CatchStorage storage = {};
    if (!enter(&pointers, &storage)) return false;
    record = storage.replaced;
    leave(&storage, 1);
    return true;
}

}  // namespace

HandledExceptions ExceptionsBeingHandled() {
    HandledExceptions handled;
    int count = 0;
    for (const wchar_t* name : kRuntimes) {
        const HMODULE runtime = GetModuleHandleW(name);
        if (!runtime) continue;
        const EXCEPTION_RECORD* record = nullptr;
        if (!HandledBy(runtime, record)) {
            handled.complete = false;
            continue;
        }
        if (record) handled.records[count++] = record;
    }
    return handled;
}

}  // namespace Platform::Msvc
