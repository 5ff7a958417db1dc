#pragma once
// What the host does with the module: the files it imports, a whole import,
// the settings page's round, and how it catches.

#include "HostObjects.h"

// The two files of an import: one with a station and two observations in
// several units, one without any record (the module reports it).
extern const wchar_t* const kImportFiles[2];
void WriteImportFiles();
// Deletes both; true when both were deleted, which an open file prevents.
bool DeleteImportFiles();

// What a whole import delivered.
struct ImportSummary {
    int calls = 0;
    int files = 0;
    int stations = 0;
    int observations = 0;
    int values = 0;
    int errors = 0;
    uint64_t digest = 0;
    bool operator==(const ImportSummary& other) const;
};

// Imports both files with a fresh target, under whatever injection is set.
ImportSummary ImportBoth(IGroundBasedMIP* plugin);

// The settings page as a host's dialog uses it: load the setting, fill the
// page, a refused text ("abc"), an accepted one (12), apply, save.
void PageRound(IGroundBasedMIP* plugin, Settings& settings, View& view);

// Which host exception a catch received.
struct Caught {
    ThrownKind kind = ThrownKind::None;
    bool other = false;  // something the host did not throw
    int value = 0;
    bool intactInCatch = false;  // the object was whole while the catch ran
};

template <class Operation>
Caught CatchHostException(Operation&& operation) {
    Caught caught;
    try {
        operation();
    } catch (const HostError& error) {
        caught = {ThrownKind::Class, false, error.Value(),
                  error.IsAlive() && HostError::made > HostError::ended};
    } catch (const HostFault& fault) {
        caught = {ThrownKind::Struct, false, fault.code, fault.detail == 0.5};
    } catch (int value) {
        caught = {ThrownKind::Int, false, value, true};
    } catch (...) {
        caught.other = true;
    }
    return caught;
}
