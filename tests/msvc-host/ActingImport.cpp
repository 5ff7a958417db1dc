/*
 * Lets a case's action throw before Target::BeginStation runs, and turns the three findings of an
 * Aftermath into separate checks.
 */
#include "ActingImport.h"

#include "Check.h"

void ActingTarget::BeginStation(const wchar_t* name) {
    action_();
    Target::BeginStation(name);
}

void CheckAftermath(const Aftermath& after, const char* context) {
    Check(after.released, "every host object was released exactly once", context);
    Check(after.closed, "both files can be deleted right after", context);
    Check(after.freed, "the module's memory was freed", context);
}
