/*
 * Runs imports in which a Release of a host object throws, and checks after each that the host
 * caught the exception as it was thrown and that the module left no object, file or memory behind.
 * The first function counts the Releases of a faultless import, then lets them throw one after
 * another; the second lets a host call fail first and the Releases of the clean-up after it. The
 * global gInjection chooses the fault, while gLedger and HostError's counters record the outcome,
 * so all three are reset before an import that is to fail.
 */
#include "Cases.h"
#include "Check.h"
#include "ModuleMemory.h"

namespace {

// Each entry matches a typed catch in CatchHostException; ThrownKind::None stays the result of an
// import that threw none of them.
constexpr ThrownKind kKinds[] = {ThrownKind::Class, ThrownKind::Struct, ThrownKind::Int};

}  // namespace

// `whole` has to come from a faultless import of the same two files, since it is the measure for
// the imports that follow a fault.
void ReleasesThatThrowThroughImport(IGroundBasedMIP* plugin, const ImportSummary& whole) {
    gLedger.Reset();
    gInjection = Injection();
    WriteImportFiles();
    Check(ImportBoth(plugin) == whole && gLedger.Balanced(), "an import without a fault is whole");
    // Read before gInjection is replaced: the count bounds both loops below, so that each Release
    // of a faultless import takes its turn as the one that throws.
    const int releases = gInjection.releases;
    Check(releases >= 8, "the import releases the factory and several converters");

    int cases = 0;
    for (int release = 1; release <= releases; ++release) {
        for (ThrownKind kind : kKinds) {
            const char* name = NameOf(kind);
            WriteImportFiles();
            gLedger.Reset();
            // These counters are static and would otherwise carry over from the round before.
            HostError::made = HostError::ended = HostError::endedTwice = 0;
            gInjection = Injection();
            gInjection.releaseFailAt = release;
            gInjection.kind = kind;
            // Host and module share this heap, so the size is taken after the set-up and directly
            // before the import.
            const size_t heap = HeapInUse();
            const Caught caught = CatchHostException([&] { ImportBoth(plugin); });
            // Disarmed at once, or the import that tests the recovery further down would run into
            // the fault again.
            gInjection = Injection();
            // The expected value is derived from the number of the Release, so an exception of the
            // right kind is not enough to pass.
            CheckAt(!caught.other && caught.kind == kind && caught.value == ThrownValue(release),
                    "the host's catch received what its Release threw", "Release", release, name);
            CheckAt(HostError::made == HostError::ended && HostError::endedTwice == 0,
                    "every host exception object made was ended once", "Release", release, name);
            // The object whose Release threw counts as given back: a second
            // Release of it shows as an over-release.
            CheckAt(gLedger.Balanced(), "every host object was released exactly once", "Release",
                    release, name);
            CheckAt(DeleteImportFiles(), "both files can be deleted right after", "Release",
                    release, name);
            CheckAt(HeapInUse() == heap, "the module's memory was freed", "Release", release, name);
            // The check above deleted the files. The import that follows shows that the fault left
            // nothing in the plugin that changes a later result.
            WriteImportFiles();
            gLedger.Reset();
            CheckAt(ImportBoth(plugin) == whole && gLedger.Balanced(), "the next import was whole",
                    "Release", release, name);
            ++cases;
        }
    }
    // Once a Release has thrown, the module makes no host call but Releases:
    // every call after the fault would throw, and the host's catch must
    // still receive what its Release threw.
    int ended = 0;
    for (int release = 1; release <= releases; ++release) {
        WriteImportFiles();
        gLedger.Reset();
        HostError::made = HostError::ended = HostError::endedTwice = 0;
        gInjection = Injection();
        gInjection.releaseFailAt = release;
        gInjection.callsFailAfterFault = true;
        gInjection.kind = ThrownKind::Class;
        const size_t heap = HeapInUse();
        const Caught caught = CatchHostException([&] { ImportBoth(plugin); });
        gInjection = Injection();
        CheckAt(!caught.other && caught.kind == ThrownKind::Class &&
                    caught.value == ThrownValue(release),
                "no host call after the Release that threw, whose exception the host caught",
                "Release", release, "class");
        CheckAt(HostError::made == HostError::ended && HostError::endedTwice == 0,
                "every host exception object made was ended once", "Release", release, "class");
        CheckAt(gLedger.Balanced(), "every host object was released exactly once", "Release",
                release, "class");
        CheckAt(DeleteImportFiles(), "both files can be deleted right after", "Release", release,
                "class");
        CheckAt(HeapInUse() == heap, "the module's memory was freed", "Release", release, "class");
        ++ended;
    }
    DeleteImportFiles();
    printf(
        "a host Release that throws: %d cases (each of the import's %d Releases x class, struct, "
        "int), each caught as thrown, the clean-up whole; %d with every later host call throwing, "
        "none made\n",
        cases, releases, ended);
}

// Here the fault begins at host call number `call`, and the Releases that follow it throw as well.
// The module has to hold on to the first exception: with call 5 the host must catch
// ThrownValue(5), whatever the clean-up's Releases threw afterwards.
void ReleasesThatThrowAfterAFault(IGroundBasedMIP* plugin, const ImportSummary& whole) {
    int cases = 0;
    for (int call = 1; call <= whole.calls; ++call) {
        WriteImportFiles();
        gLedger.Reset();
        HostError::made = HostError::ended = HostError::endedTwice = 0;
        gInjection = Injection();
        gInjection.failAt = call;
        gInjection.releasesFailAfterFault = true;
        gInjection.kind = ThrownKind::Class;
        const size_t heap = HeapInUse();
        const Caught caught = CatchHostException([&] { ImportBoth(plugin); });
        gInjection = Injection();
        CheckAt(
            !caught.other && caught.kind == ThrownKind::Class && caught.value == ThrownValue(call),
            "the host's catch received the first fault", "Import", call, "class");
        // One round can make several HostErrors, the first fault and those of the Releases, so
        // `made` is compared with `ended` and not with 1.
        CheckAt(HostError::made == HostError::ended && HostError::endedTwice == 0,
                "every host exception object made was ended once", "Import", call, "class");
        CheckAt(gLedger.Balanced(), "every host object was released exactly once", "Import", call,
                "class");
        CheckAt(DeleteImportFiles(), "both files can be deleted right after", "Import", call,
                "class");
        CheckAt(HeapInUse() == heap, "the module's memory was freed", "Import", call, "class");
        WriteImportFiles();
        gLedger.Reset();
        CheckAt(ImportBoth(plugin) == whole && gLedger.Balanced(), "the next import was whole",
                "Import", call, "class");
        ++cases;
    }
    // The last round wrote the files again for its closing import, so they are still there.
    DeleteImportFiles();
    printf(
        "a host call that throws, then every Release of the clean-up: %d cases, the first fault "
        "caught, the clean-up whole\n",
        cases);
}
