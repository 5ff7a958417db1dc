#include "ActingImport.h"
#include "Cases.h"
#include "Check.h"
#include "KeptText.h"

IMPORTED void __stdcall RaiseException(DWORD code, DWORD flags, DWORD count,
                                       const uintptr_t* arguments);

namespace {

// The ways a callback hands on, by `throw;`, what the host is handling.
// MSVC raises `throw;` with neither object nor ThrowInfo in the record, and
// Windows leaves it so; Wine fills it in place when the rethrow stands in a
// try of the callback's own, and leaves it null otherwise.
// cppcheck-suppress rethrowNoCurrentException
__declspec(noinline) void PlainRethrow() { throw; }

// Windows' form, raised by hand as its runtime raises it: magic alone.
__declspec(noinline) void RaiseNullRecord() {
    constexpr DWORD kCxxException = 0xE06D7363;
    constexpr DWORD kNoncontinuable = 1;
    const uintptr_t arguments[4] = {0x19930520, 0, 0, 0};
    RaiseException(kCxxException, kNoncontinuable, 4, arguments);
}

// Wine's other form: the callback's try does not catch it.
__declspec(noinline) void RethrowInsideTry() {
    try {
        throw;
    } catch (int) {
    }
}

IPropertyListViewController* gPage = nullptr;  // its row holds "abc": ApplyPage fails

// The module's own failure from a nested call, caught by the callback and
// handed on.
__declspec(noinline) void NestedFailureRethrown() {
    try {
        gPage->ApplyPage();
    } catch (...) {
        throw;
    }
}

// What the host is handling when it calls Import.
enum class Outer { Nothing, HostError, ModuleFailure };

struct Row {
    const char* name;
    Outer outer;
    void (*action)();
};
const Row kRows[] = {
    {"throw; with the host in its catch of a HostError", Outer::HostError, &PlainRethrow},
    {"a null record raised, the host in its catch of a HostError", Outer::HostError,
     &RaiseNullRecord},
    {"throw; in a try, the host in its catch of a HostError", Outer::HostError, &RethrowInsideTry},
    {"throw; with the host in its catch of the module's failure", Outer::ModuleFailure,
     &PlainRethrow},
    {"a null record raised, the host in its catch of the module's failure", Outer::ModuleFailure,
     &RaiseNullRecord},
    {"throw; in a try, the host in its catch of the module's failure", Outer::ModuleFailure,
     &RethrowInsideTry},
    {"the module's failure from a nested call, caught and rethrown", Outer::Nothing,
     &NestedFailureRethrown},
};

struct Outcome {
    bool caught = false;      // the host's catch around Import ran
    bool same = false;        // ... and received the object the host handles
    Text text;                // what() in that catch
    Text textAfter;           // what() of the outer object once Import is over
    bool outerAlive = false;  // the outer HostError is whole after Import
    Aftermath after;
};

template <class Exception>
Aftermath ImportCatching(IGroundBasedMIP* plugin, const Row& row, const Exception* outer,
                         Outcome& outcome) {
    return ImportActing(plugin, row.action, [&](auto&& import) {
        try {
            import();
        } catch (const Exception& inner) {
            outcome.caught = true;
            outcome.same = !outer || &inner == outer;
            if constexpr (!__is_same(Exception, HostError)) outcome.text.Keep(inner.what());
        }
    });
}

Outcome Run(IGroundBasedMIP* plugin, const Row& row) {
    Outcome outcome;
    switch (row.outer) {
        case Outer::HostError:
            try {
                throw HostError(77);
            } catch (const HostError& outer) {
                outcome.after = ImportCatching(plugin, row, &outer, outcome);
                outcome.outerAlive = outer.IsAlive() && outer.Value() == 77;
            }
            break;
        case Outer::ModuleFailure:
            try {
                gPage->ApplyPage();
            } catch (const boost::bad_lexical_cast& outer) {
                outcome.after = ImportCatching(plugin, row, &outer, outcome);
                outcome.textAfter.Keep(outer.what());
                outcome.outerAlive = true;
            }
            break;
        case Outer::Nothing:
            outcome.after = ImportCatching<boost::bad_lexical_cast>(plugin, row, nullptr, outcome);
            outcome.outerAlive = true;
            break;
    }
    return outcome;
}

}  // namespace

void RethrowsFromCallbacks(IGroundBasedMIP* plugin, IPropertyListViewController* refusingPage,
                           const Text& expected) {
    gPage = refusingPage;
    // A first round outside the count lets the runtimes make what they keep
    // for good.
    Run(plugin, kRows[0]);
    int passed = 0;
    for (const Row& row : kRows) {
        HostError::made = HostError::ended = HostError::endedTwice = 0;
        StartRowTextLedger();
        const Outcome outcome = Run(plugin, row);
        const int failures = gFailures;
        Check(outcome.caught && outcome.same,
              "the host's catch received the very object it was handling", row.name);
        Check(outcome.outerAlive, "the object the host handles is whole after Import", row.name);
        if (row.outer == Outer::HostError) {
            Check(HostError::made == 1 && HostError::ended == 1 && HostError::endedTwice == 0,
                  "the host's one object ended once", row.name);
        } else {
            Check(outcome.text == expected, "the module's failure keeps its text", row.name);
            Check(row.outer == Outer::Nothing || outcome.textAfter == expected,
                  "the module's failure keeps its text after Import", row.name);
            Check(RowTextsFreedOnce(), "every row text was freed once", row.name);
        }
        CheckAftermath(outcome.after, row.name);
        if (gFailures == failures) ++passed;
        printf("%s: caught %s, %s; made %d, ended %d\n", row.name,
               outcome.caught ? "by the host" : "nowhere",
               outcome.same ? "the same object" : "another object", HostError::made,
               HostError::ended);
    }
    printf("rethrows from callbacks through Import: %d of %d cases as an MSVC-built module\n",
           passed, static_cast<int>(sizeof kRows / sizeof kRows[0]));
}
