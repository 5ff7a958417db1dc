#pragma once
// An import whose target runs an action of the case's at BeginStation, and
// what the import left behind once the host's catch has ended.

#include "ModuleMemory.h"
#include "Scenario.h"

class ActingTarget : public Target {
public:
    explicit ActingTarget(void (*action)()) : action_(action) {}
    void BeginStation(const wchar_t* name) override;

private:
    void (*action_)();
};

struct Aftermath {
    bool released = false;  // every host object given back once
    bool closed = false;    // both files could be deleted
    bool freed = false;     // the module's heap as before
};

// Imports both files with an ActingTarget; `catching` receives the import
// as a callable and runs it inside the catch it tests.
template <class Catching>
Aftermath ImportActing(IGroundBasedMIP* plugin, void (*action)(), Catching&& catching) {
    WriteImportFiles();
    gLedger.Reset();
    gInjection = Injection();
    const size_t heap = HeapInUse();
    {
        ActingTarget target(action);
        FileList files(kImportFiles, 2);
        catching([&] { plugin->Import(&files, &target); });
    }
    Aftermath after;
    after.released = gLedger.Balanced();
    after.closed = DeleteImportFiles();
    after.freed = HeapInUse() == heap;
    return after;
}

void CheckAftermath(const Aftermath& after, const char* context);
