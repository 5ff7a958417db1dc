/*
 * Checks what becomes of an exception once it has crossed the module: a failure of ApplyPage that
 * is kept, copied or sent on through Import, and host exceptions that are hard to copy, align or
 * destroy. ExceptionsOutlivingTheirThrow sets up one shared page and view, reads the refusal text
 * as reference, then picks cases from kCases. The import cases throw from BeginStation, catch
 * outside Import, and compare static counts of objects made and ended. Those counters are not
 * reset, so they add up over the whole process.
 */
#include "ActingImport.h"
#include "Cases.h"
#include "Check.h"
#include "KeptException.h"
#include "KeptText.h"
#include "ModuleMemory.h"

namespace {

// Writes over the stack below the caller, where the frames of a finished
// throw lay: a text left there reads as '?' afterwards.
__declspec(noinline) void OverwriteDeadFrames() {
    // Volatile keeps the compiler from dropping writes to an array nobody reads, and noinline
    // gives the array a frame of its own below the caller.
    volatile char filler[3072];
    for (size_t i = 0; i < sizeof filler; ++i) filler[i] = '?';
}

// The settings page holding the text "abc", which ApplyPage refuses with
// boost::bad_lexical_cast.
IPropertyListViewController* gRefusingPage = nullptr;
// The text is changed after FillPage and still reaches ApplyPage, so the view must outlive the
// filling of the page.
View gRefusingView;

void ApplyRefusedText(void*) { gRefusingPage->ApplyPage(); }

// The text of ApplyPage's failure, read inside its catch.
Text RefusalText() {
    // Stays empty if ApplyPage does not throw, which the caller of this function checks for.
    Text text;
    try {
        gRefusingPage->ApplyPage();
    } catch (const std::exception& error) {
        text.Keep(error.what());
    }
    return text;
}

void KeptPastItsCatch(IGroundBasedMIP*, const Text& expected) {
    // Taken before anything is thrown, so the comparison at the end covers both the throw and the
    // kept copy.
    const size_t heap = HeapInUse();
    Text text;
    bool typed = false;
    {
        // The inner block destroys kept before the heap is compared; its copy must be gone by
        // then.
        KeptException kept;
        try {
            kept.Run(&ApplyRefusedText, nullptr);
        } catch (...) {
        }
        // The first catch is over, so its frames are dead. A kept exception that still pointed
        // into them would now read as question marks.
        OverwriteDeadFrames();
        try {
            kept.Rethrow();
        } catch (const boost::bad_lexical_cast& error) {
            typed = true;
            text.Keep(error.what());
        }
    }
    // The text alone would not show that the type survived, so typed is set only in the handler
    // for the exact type.
    Check(typed && text == expected,
          "a module exception kept past its catch and rethrown keeps its type and text");
    Check(HeapInUse() == heap, "the kept copy left no memory behind");
#if VR08_HOST_UCRT
    const char* how = "std::current_exception, rethrown";
#else
    const char* how = "copied as std::current_exception copies, rethrown";
#endif
    printf("ApplyPage's failure kept past its catch (%s): what() \"%s\"\n", how, text.text);
}

void CopiedOutOfItsCatch(IGroundBasedMIP*, const Text& expected) {
    const size_t heap = HeapInUse();
    Text text;
    {
        // Declared outside the try block so that it outlives the exception it is copied from.
        std::exception copied;
        try {
            gRefusingPage->ApplyPage();
        } catch (const std::exception& error) {
            // This assignment slices: only the std::exception part is kept. The check below
            // therefore needs that base part to carry the same text as what() gave on the whole
            // object.
            copied = error;
        }
        // Runs after the catch has ended, when the original is gone and only the copy may supply
        // the text.
        OverwriteDeadFrames();
        text.Keep(copied.what());
    }
    Check(text == expected, "an std::exception copied in its catch keeps its text after it");
    Check(HeapInUse() == heap, "the copied std::exception left no memory behind");
    printf("ApplyPage's failure copied to an std::exception in its catch, read after: \"%s\"\n",
           text.text);
}

// The failure leaves ApplyPage into the host's BeginStation, which lets it go, and then passes
// through the module's Import to the catch here.
void CrossingTheModuleTwice(IGroundBasedMIP* plugin, const Text& expected) {
    // Must come before the import, so that the ledger covers the row text ApplyPage asks for.
    StartRowTextLedger();
    Text text;
    bool typed = false;
    const Aftermath after = ImportActing(
        plugin, [] { gRefusingPage->ApplyPage(); },
        [&](auto&& import) {
            try {
                import();
            } catch (const boost::bad_lexical_cast& error) {
                // Overwrites while the exception is still being handled: its text has to live in
                // the exception, not in the frames of the calls that threw it.
                OverwriteDeadFrames();
                typed = true;
                text.Keep(error.what());
            }
        });
    Check(typed && text == expected,
          "ApplyPage's failure let go by BeginStation leaves Import with its type and text");
    Check(RowTextsFreedOnce(), "the row text of the failed ApplyPage was freed once");
    CheckAftermath(after, "(ApplyPage's failure through Import)");
    printf(
        "ApplyPage's failure let go by BeginStation during Import: boost::bad_lexical_cast out "
        "of Import, what() \"%s\"\n",
        text.text);
}

// Over-aligned, as a type holding vectors is: each copy notes whether it
// stood on its alignment.
struct alignas(64) AlignedError {
    // Both constructors count in made and the destructor counts in ended, so equal totals mean
    // that no copy was leaked or destroyed twice.
    explicit AlignedError(int thrown) : value(thrown) { ++made; }
    AlignedError(const AlignedError& other) : value(other.value) {
        ++made;
        // Read through volatile: the compiler takes `this` to be aligned.
        volatile uintptr_t address = reinterpret_cast<uintptr_t>(this);
        // An address ending in 0x10, for example, leaves a remainder of at least 16 and counts as
        // misaligned.
        if (address % 64 != 0) ++misaligned;
    }
    ~AlignedError() { ++ended; }
    AlignedError& operator=(const AlignedError&) = delete;

    int value;
    static int made;
    static int ended;
    static int misaligned;
};
int AlignedError::made = 0;
int AlignedError::ended = 0;
int AlignedError::misaligned = 0;

// Runs `run` under `depth` more frames, so that the throw stands at
// another offset from a 64-byte boundary each time.
__declspec(noinline) void AtDepth(int depth, void (*run)(void* context), void* context) {
    // Takes up stack in each frame. Depth 0 calls run from one such frame, depth 7 from the
    // eighth.
    volatile char frame[24] = {};
    if (depth > 0)
        AtDepth(depth - 1, run, context);
    else
        run(context);
    // A write after the call keeps it from becoming a tail call, which would give up the frame and
    // with it the shift in depth.
    frame[0] = 1;
}

void OverAlignedHostException(IGroundBasedMIP* plugin) {
    // AtDepth takes a plain function pointer, so the lambda cannot capture; inputs and results
    // travel through this struct instead.
    struct Round {
        IGroundBasedMIP* plugin = nullptr;
        int value = 0;
        uintptr_t remainder = 0;
        Aftermath after;
    };
    int misplaced = 0;
    uintptr_t remainder = 0;
    constexpr int kDepths = 8;
    for (int depth = 0; depth < kDepths; ++depth) {
        Round round;
        round.plugin = plugin;
        AtDepth(
            depth,
            [](void* context) {
                Round& round = *static_cast<Round*>(context);
                round.after = ImportActing(
                    round.plugin, [] { throw AlignedError(64); },
                    [&](auto&& import) {
                        try {
                            import();
                        } catch (const AlignedError& error) {
                            round.value = error.value;
                            // Measured on the object the host's handler sees, while the copy
                            // constructor checks the copies made on the way.
                            round.remainder = reinterpret_cast<uintptr_t>(&error) % 64;
                        }
                    });
            },
            &round);
        // A round in which nothing was caught leaves value at 0, so it counts as misplaced too,
        // although its remainder is 0.
        if (round.value != 64 || round.remainder != 0) ++misplaced;
        if (round.remainder != 0) remainder = round.remainder;
        CheckAftermath(round.after, "(alignas(64) host exception through Import)");
    }
    // This and the two checks after it judge the totals of all eight depths together.
    Check(misplaced == 0, "an alignas(64) host exception reaches its catch aligned");
    Check(AlignedError::misaligned == 0, "every copy of an alignas(64) host exception was aligned");
    Check(AlignedError::made == AlignedError::ended,
          "every alignas(64) host exception object made was ended");
    printf(
        "alignas(64) host exception through Import at %d stack depths: %d caught misaligned (last "
        "address %% 64 == %u), %d of its copies misaligned; made %d, ended %d\n",
        kDepths, misplaced, static_cast<unsigned>(remainder), AlignedError::misaligned,
        AlignedError::made, AlignedError::ended);
}

// A host exception that cannot be copied: its copy constructor throws an int.
constexpr int kCopyRefused = 4242;
struct CopyRefusingError {
    explicit CopyRefusingError(int) { ++made; }
    // Nothing is counted here: an object whose constructor throws never comes to exist and gets no
    // destructor call, so made and ended still agree.
    CopyRefusingError(const CopyRefusingError&) { throw kCopyRefused; }
    ~CopyRefusingError() { ++ended; }
    CopyRefusingError& operator=(const CopyRefusingError&) = delete;

    static int made;
    static int ended;
};
int CopyRefusingError::made = 0;
int CopyRefusingError::ended = 0;

void HostExceptionWhoseCopyThrows(IGroundBasedMIP* plugin) {
    // Keeps this value if Import returns normally, which then fails the check below.
    const char* caught = "nothing";
    int value = 0;
    const Aftermath after = ImportActing(
        plugin, [] { throw CopyRefusingError(1); },
        [&](auto&& import) {
            try {
                import();
            } catch (const CopyRefusingError&) {
                caught = "CopyRefusingError";
            } catch (int thrown) {
                // The int comes from the attempt to copy the exception and takes its place, so
                // 4242 is expected here and not the object thrown.
                caught = "int";
                value = thrown;
            } catch (...) {
                caught = "something else";
            }
        });
    Check(strcmp(caught, "int") == 0 && value == kCopyRefused,
          "a host exception whose copy throws reaches the host as its copy constructor's int");
    Check(CopyRefusingError::made == CopyRefusingError::ended,
          "every host exception object whose copy throws was ended");
    CheckAftermath(after, "(host exception whose copy throws, through Import)");
    printf(
        "host exception whose copy constructor throws int, through Import: the host caught %s "
        "%d; made %d, ended %d\n",
        caught, value, CopyRefusingError::made, CopyRefusingError::ended);
}

// std::exception as a virtual base: what() notes whether it was reached
// through a pointer to the whole object.
struct VirtualBaseError : virtual std::exception {
    explicit VirtualBaseError(int thrown) : value(thrown) { ++made; }
    // The most derived class initializes a virtual base, so the copy has to name std::exception
    // itself. Copying alive instead of resetting it lets a copy made from a wrong address show up
    // in what().
    VirtualBaseError(const VirtualBaseError& other)
        : std::exception(other), alive(other.alive), value(other.value) {
        ++made;
    }
    ~VirtualBaseError() override { ++ended; }
    const char* what() const override {
        ++whatCalls;
        // If this points to the wrong place, alive is unlikely to read as 0x5EB, and the call is
        // counted as made on a wrong object.
        if (alive != kAlive) ++whatOnWrongObject;
        return "virtual base error";
    }

    static constexpr int kAlive = 0x5EB;
    int alive = kAlive;
    int value;
    static int made;
    static int ended;
    static int whatCalls;
    static int whatOnWrongObject;
};
int VirtualBaseError::made = 0;
int VirtualBaseError::ended = 0;
int VirtualBaseError::whatCalls = 0;
int VirtualBaseError::whatOnWrongObject = 0;

void VirtualStdExceptionBase(IGroundBasedMIP* plugin) {
    int value = 0;
    Text text;
    const Aftermath after = ImportActing(
        plugin, [] { throw VirtualBaseError(7); },
        [&](auto&& import) {
            try {
                import();
            } catch (const std::exception& error) {
                // A static_cast cannot go down from a virtual base. The dynamic_cast also proves
                // the type, since a reference cast that fails throws std::bad_cast.
                value = dynamic_cast<const VirtualBaseError&>(error).value;
                text.Keep(error.what());
            }
        });
    Check(value == 7 && strcmp(text.text, "virtual base error") == 0,
          "a host exception with a virtual std::exception base is caught as thrown");
    // The one call allowed is the one in the handler above. As the counter is not reset, this
    // holds for a single run of the case per process.
    Check(VirtualBaseError::whatCalls == 1 && VirtualBaseError::whatOnWrongObject == 0,
          "the module never called what(); the host's own call reached the whole object");
    Check(VirtualBaseError::made == VirtualBaseError::ended,
          "every host exception object with a virtual base was ended");
    CheckAftermath(after, "(virtual std::exception base through Import)");
    printf(
        "host exception with a virtual std::exception base through Import: caught as thrown; "
        "what() called %d times (the host's own), %d on a wrong object; made %d, ended %d\n",
        VirtualBaseError::whatCalls, VirtualBaseError::whatOnWrongObject, VirtualBaseError::made,
        VirtualBaseError::ended);
}

// A host exception whose what() throws: a module that called it would hand
// the host the int instead of its own exception.
constexpr int kWhatRefused = 3131;
struct WhatRefusingError : std::exception {
    explicit WhatRefusingError(int thrown) : value(thrown) { ++made; }
    WhatRefusingError(const WhatRefusingError& other) : std::exception(other), value(other.value) {
        ++made;
    }
    ~WhatRefusingError() override { ++ended; }
    const char* what() const override {
        // Counted before the throw, so that a call is recorded even if someone swallows the int.
        ++whatCalls;
        throw kWhatRefused;
    }

    int value;
    static int made;
    static int ended;
    static int whatCalls;
};
int WhatRefusingError::made = 0;
int WhatRefusingError::ended = 0;
int WhatRefusingError::whatCalls = 0;

void HostExceptionWhoseWhatThrows(IGroundBasedMIP* plugin) {
    const char* caught = "nothing";
    int value = 0;
    const Aftermath after = ImportActing(
        plugin, [] { throw WhatRefusingError(9); },
        [&](auto&& import) {
            try {
                import();
            } catch (const WhatRefusingError& error) {
                caught = "WhatRefusingError";
                // Reads the value and leaves what() alone, because calling it here would throw out
                // of the handler and spoil the count.
                value = error.value;
            } catch (int thrown) {
                caught = "int";
                value = thrown;
            } catch (...) {
                caught = "something else";
            }
        });
    Check(strcmp(caught, "WhatRefusingError") == 0 && value == 9,
          "a host exception whose what() throws reaches the host as thrown");
    Check(WhatRefusingError::whatCalls == 0, "the module never called the host's what()");
    Check(WhatRefusingError::made == WhatRefusingError::ended,
          "every host exception object whose what() throws was ended");
    CheckAftermath(after, "(host exception whose what() throws, through Import)");
    printf(
        "host exception whose what() throws int, through Import: the host caught %s %d; what() "
        "called %d times; made %d, ended %d\n",
        caught, value, WhatRefusingError::whatCalls, WhatRefusingError::made,
        WhatRefusingError::ended);
}

// A host exception whose destructor throws, a fault of the host's: C++ and
// MSVC's runtime end the process when an exception object's destructor
// throws, and so does the module, which destroys the original once it has
// its copy. The case ends the process; its test expects that.
struct DestructorRefusingError {
    DestructorRefusingError() = default;
    DestructorRefusingError(const DestructorRefusingError&) = default;
    // cppcheck-suppress exceptThrowInDestructor
    ~DestructorRefusingError() noexcept(false) { throw 5151; }
    DestructorRefusingError& operator=(const DestructorRefusingError&) = delete;
};

void HostExceptionWhoseDestructorThrows(IGroundBasedMIP* plugin) {
    printf("host exception whose destructor throws, through Import: the process must end\n");
    // Buffered output can be lost when the process is ended abruptly, so the line above is flushed
    // first.
    fflush(nullptr);
    // The Aftermath is ignored because no return is expected; both checks that follow the throw
    // can only report a failure.
    ImportActing(
        plugin, [] { throw DestructorRefusingError(); },
        [&](auto&& import) {
            try {
                import();
            } catch (...) {
                Check(false, "the host's catch ran after its exception's destructor threw");
            }
        });
    Check(false, "Import came back after a host exception's destructor threw");
}

struct LifetimeCase {
    const wchar_t* name;
    // One signature for all cases; the lambdas in the table drop the expected text where a case
    // has no use for it.
    void (*run)(IGroundBasedMIP* plugin, const Text& expected);
    bool endsProcess = false;  // run only when named
};
const LifetimeCase kCases[] = {
    {L"kept", &KeptPastItsCatch},
    {L"copied", &CopiedOutOfItsCatch},
    {L"twice", &CrossingTheModuleTwice},
    {L"aligned", [](IGroundBasedMIP* plugin, const Text&) { OverAlignedHostException(plugin); }},
    {L"copy-throws",
     [](IGroundBasedMIP* plugin, const Text&) { HostExceptionWhoseCopyThrows(plugin); }},
    {L"virtual-base",
     [](IGroundBasedMIP* plugin, const Text&) { VirtualStdExceptionBase(plugin); }},
    {L"rethrow",
     [](IGroundBasedMIP* plugin, const Text& expected) {
         // The page is read when the case runs, not when the table is built, at which time the
         // pointer is still null.
         RethrowsFromCallbacks(plugin, gRefusingPage, expected);
     }},
    {L"what-throws",
     [](IGroundBasedMIP* plugin, const Text&) { HostExceptionWhoseWhatThrows(plugin); }},
    {L"destructor-throws",
     [](IGroundBasedMIP* plugin, const Text&) { HostExceptionWhoseDestructorThrows(plugin); },
     true},
};

}  // namespace

void ExceptionsOutlivingTheirThrow(IGroundBasedMIP* plugin, const wchar_t* only) {
    // Order matters: the page is filled first, then the view gets the text that ApplyPage refuses,
    // and only then can the reference text be read.
    gRefusingPage = plugin->GetSettingsPage();
    gRefusingPage->FillPage(&gRefusingView);
    gRefusingView.rowText = L"abc";
    const Text expected = RefusalText();
    // An empty reference would make a comparison with a text that was never kept succeed.
    Check(expected.text[0] != '\0', "ApplyPage's failure has a text inside its catch");
    // With a null name, eight of the nine cases run and destructor-throws is left out. With a
    // name, only the entry that matches it runs, even if it ends the process.
    for (const LifetimeCase& lifetimeCase : kCases)
        if (only ? wcscmp(only, lifetimeCase.name) == 0 : !lifetimeCase.endsProcess)
            lifetimeCase.run(plugin, expected);
    // Replaces the refused text with a number, so the shared view no longer holds "abc" once the
    // cases are done.
    gRefusingView.rowText = L"7";
}
