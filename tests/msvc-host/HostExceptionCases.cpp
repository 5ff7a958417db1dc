/*
 * Makes the counted host calls of an import and of a settings page round throw in turn, once for
 * each kind of exception, and checks what is left behind. StartCase clears the shared counters
 * (gLedger, gInjection and the HostError totals) and arms one failure. The operation then runs
 * under the host's catch, and CheckCaught compares the result with what the call number predicts.
 * A normal round follows in the same case, to show that the plugin still works after the
 * unwinding. The injection must be cleared between the two, or the second round would count on
 * from the first.
 */
#include "Cases.h"
#include "Check.h"
#include "ModuleMemory.h"

namespace {

constexpr ThrownKind kKinds[] = {ThrownKind::Class, ThrownKind::Struct, ThrownKind::Int,
                                 ThrownKind::Rethrown};

// The operations that threw, in the order first met.
struct Points {
    // Holds the pointers, not copies; they come from failedCall, which points at string literals.
    // A name beyond the 32nd distinct one is left out of the printed list.
    const char* names[32] = {};
    int count = 0;
    void Add(const char* name) {
        // failedCall stays null when the operation ended before reaching its chosen call.
        if (!name) return;
        for (int i = 0; i < count; ++i)
            if (strcmp(names[i], name) == 0) return;
        if (count < 32) names[count++] = name;
    }
    void Print() const {
        for (int i = 0; i < count; ++i) printf(" %s", names[i]);
        printf("\n");
    }
};

void StartCase(int call, ThrownKind kind) {
    gLedger.Reset();
    HostError::made = HostError::ended = HostError::endedTwice = 0;
    // A fresh Injection puts the count back to 0, so failAt counts from the start of the operation
    // that follows. With an old count of 50, a failAt of 3 would never match.
    gInjection = Injection();
    gInjection.failAt = call;
    gInjection.kind = kind;
    StartRowTextLedger();
}

// What every case checks once the host's catch has ended.
void CheckCaught(const Caught& caught, const char* section, int call, ThrownKind kind) {
    const char* name = NameOf(kind);
    // A rethrown HostError reaches the catch as an ordinary HostError, so the catch can only
    // report Class for it.
    const ThrownKind expected = kind == ThrownKind::Rethrown ? ThrownKind::Class : kind;
    CheckAt(!caught.other && caught.kind == expected, "the host's catch received its own type",
            section, call, name);
    // Call 7 throws 1007, so an exception left over from another call number would show here.
    CheckAt(caught.value == ThrownValue(call), "the host's catch received its own value", section,
            call, name);
    CheckAt(caught.intactInCatch, "the object was whole inside the catch", section, call, name);
    // Copies count in both totals, so the check holds however many copies the throw and the catch
    // make.
    CheckAt(HostError::made == HostError::ended, "every host exception object made was ended",
            section, call, name);
    CheckAt(HostError::endedTwice == 0, "no host exception object ended twice", section, call,
            name);
    CheckAt(gLedger.Balanced(), "every host object was released exactly once", section, call, name);
}

}  // namespace

void HostExceptionsThroughImport(IGroundBasedMIP* plugin, const ImportSummary& whole) {
    Points points;
    int cases = 0;
    // A first round outside the count lets the runtimes make what they keep
    // for good (thread data, the first exception's buffers).
    for (ThrownKind kind : kKinds) {
        StartCase(whole.calls / 2, kind);
        WriteImportFiles();
        CatchHostException([&] { ImportBoth(plugin); });
    }
    for (int call = 1; call <= whole.calls; ++call) {
        for (ThrownKind kind : kKinds) {
            WriteImportFiles();
            StartCase(call, kind);
            // Taken after the files are written, so the comparison below covers the import and its
            // unwinding but not the writing.
            const size_t heap = HeapInUse();
            const Caught caught = CatchHostException([&] { ImportBoth(plugin); });
            points.Add(gInjection.failedCall);
            // failedCall must be read before this line clears it. With failAt at 0 nothing throws,
            // because Call raises the count before it compares.
            gInjection = Injection();
            CheckCaught(caught, "Import", call, kind);
            // Windows refuses to delete a file that is still open without delete sharing, so this
            // shows whether the unwinding closed the handles.
            CheckAt(DeleteImportFiles(), "both files can be deleted right after", "Import", call,
                    NameOf(kind));
            CheckAt(HeapInUse() == heap, "the module's memory was freed", "Import", call,
                    NameOf(kind));
            WriteImportFiles();
            gLedger.Reset();
            CheckAt(ImportBoth(plugin) == whole && gLedger.Balanced(), "the next import was whole",
                    "Import", call, NameOf(kind));
            ++cases;
        }
    }
    DeleteImportFiles();
    printf(
        "host exceptions through Import: %d cases (every host call of the import x class, "
        "struct, int, rethrown class), each caught as thrown; operations that threw:",
        cases);
    points.Print();
}

void HostExceptionsThroughSettingsPage(IGroundBasedMIP* plugin) {
    Settings settings;
    View view;
    gInjection = Injection();
    // This round runs with nothing armed: its call count sets the range of the loop below.
    PageRound(plugin, settings, view);
    const int calls = gInjection.calls;
    Check(settings.hasStored && settings.stored == 12 && view.messages == 1 && view.rows == 1,
          "the settings page's round: 12 stored, one row, one message");

    Points points;
    int cases = 0;
    for (int call = 1; call <= calls; ++call) {
        for (ThrownKind kind : kKinds) {
            StartCase(call, kind);
            const size_t heap = HeapInUse();
            Settings failing;
            // With hasStored set, ReadInt answers 19 instead of the default its caller passes.
            failing.stored = 19;
            failing.hasStored = true;
            View failingView;
            const Caught caught =
                CatchHostException([&] { PageRound(plugin, failing, failingView); });
            points.Add(gInjection.failedCall);
            gInjection = Injection();
            CheckCaught(caught, "settings page", call, kind);
            CheckAt(HeapInUse() == heap, "the module's memory was freed", "settings page", call,
                    NameOf(kind));
            // Starts with stored at 0 and hasStored false, so a 12 found afterwards can only have
            // come from WriteInt in this round.
            Settings again;
            View againView;
            PageRound(plugin, again, againView);
            CheckAt(again.stored == 12 && againView.messages == 1,
                    "the next round of the page was whole", "settings page", call, NameOf(kind));
            ++cases;
        }
    }
    // Later imports read the default code start position again.
    Settings reset;
    reset.stored = 19;
    reset.hasStored = true;
    plugin->LoadSettings(&reset);
    printf(
        "host exceptions through the settings page: %d cases (%d host calls x class, struct, "
        "int, rethrown class), each caught as thrown; operations that threw:",
        cases, calls);
    points.Print();
}
