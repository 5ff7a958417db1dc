/*
 * Sends structured exceptions from the host's callbacks up through the module's Import into a
 * __except block of the host, and checks that the fault arrives unchanged and that the module
 * cleaned up while it was unwound. The faults are raised first from a callback during the import,
 * then from the first Release. A vectored handler, the filter and the block note what they see in
 * the shared gSeen, which has to be reset and given the expected code before each import.
 */
#include "ActingImport.h"
#include "Cases.h"
#include "Check.h"

namespace {

using VectoredHandler = long(__stdcall*)(ExceptionPointers* pointers);

}  // namespace

IMPORTED void __stdcall RaiseException(DWORD code, DWORD flags, DWORD count,
                                       const uintptr_t* arguments);
IMPORTED void* __stdcall AddVectoredExceptionHandler(unsigned long first, VectoredHandler handler);
IMPORTED unsigned long __stdcall RemoveVectoredExceptionHandler(void* handle);

namespace {

constexpr DWORD kAccessViolation = 0xC0000005;
// RaiseException clears bit 28 of a code. It is already clear here (the leading E is 1110 in
// binary), so the code arrives unchanged, as the comparisons need.
constexpr DWORD kHostCode = 0xE0564F38;  // a code of the host's own

// Address 16 lies in the lowest pages, which Windows keeps unmapped, so the write faults. The
// volatile variable hides the constant address from the optimizer, which could otherwise drop or
// change the write.
__declspec(noinline) void WriteNowhere() {
    volatile uintptr_t nowhere = 16;
    *reinterpret_cast<volatile int*>(nowhere) = 1;
}

__declspec(noinline) void RaiseHostCode() {
    const uintptr_t detail = 42;
    RaiseException(kHostCode, 0, 1, &detail);
}

struct Row {
    const char* name;
    DWORD code;
    void (*fault)();
};
const Row kRows[] = {
    {"an access violation", kAccessViolation, &WriteNowhere},
    {"RaiseException of the host's own code", kHostCode, &RaiseHostCode},
};

// What each party saw of the fault: the vectored handler first, then the
// filter of the host's __except above Import, then its block.
struct Sightings {
    DWORD code = 0;
    int vectored = 0;  // sightings of the code by the vectored handler
    void* vectoredAddress = nullptr;
    void* filterAddress = nullptr;
    DWORD filterCode = 0;
    DWORD blockCode = 0;  // _exception_code() inside the __except block
};
// Global because the system calls the vectored handler with the exception alone and no context
// pointer.
Sightings gSeen;

// A vectored handler is offered exceptions from the whole process, C++ ones included, so only the
// expected code counts. The first sighting finds 0, stores the address and leaves 1; a second
// raise of the same code would make it 2 and fail the check for one sighting.
long __stdcall Vectored(ExceptionPointers* pointers) {
    if (pointers->record->code == gSeen.code && gSeen.vectored++ == 0)
        gSeen.vectoredAddress = pointers->record->address;
    constexpr long kContinueSearch = 0;
    return kContinueSearch;
}

// Runs while the handler is still being searched for; returning 1 then has the frames below
// unwound, and the __except block runs last.
int Filter(ExceptionPointers* pointers) {
    gSeen.filterCode = pointers->record->code;
    gSeen.filterAddress = pointers->record->address;
    constexpr int kExecuteHandler = 1;
    return kExecuteHandler;
}

// The host's own structured handler around the import.
void UnderStructuredHandler(void (*run)(void* context), void* context) {
    // The work comes as a plain function and a pointer, so this function holds no object with a
    // destructor, which MSVC does not allow beside __try.
    __try {
        run(context);
    } __except (Filter(static_cast<ExceptionPointers*>(_exception_info()))) {
        // The exception pointers are available in the filter only; the block can still ask for the
        // code.
        gSeen.blockCode = _exception_code();
    }
}

// Lets the action handed to ImportActing be a lambda without captures.
const Row* gRow = nullptr;

}  // namespace

void StructuredExceptionsThroughImport(IGroundBasedMIP* plugin) {
    void* vectored = AddVectoredExceptionHandler(1, &Vectored);
    int passed = 0;
    for (const Row& row : kRows) {
        gRow = &row;
        gSeen = Sightings();
        // Set after the reset, which clears the code too.
        gSeen.code = row.code;
        const Aftermath after = ImportActing(
            plugin, [] { gRow->fault(); },
            [&](auto&& import) {
                auto* pointer = &import;
                UnderStructuredHandler(
                    [](void* context) { (*static_cast<decltype(pointer)>(context))(); }, pointer);
            });
        // A row passes when its own checks add nothing to this number, whatever failed before it.
        const int failures = gFailures;
        Check(gSeen.filterCode == row.code && gSeen.blockCode == row.code,
              "the host's filter and __except block see the fault's own code", row.name);
        Check(gSeen.vectored == 1 && gSeen.vectoredAddress == gSeen.filterAddress,
              "the vectored handler saw the fault once, where the filter saw it", row.name);
        CheckAftermath(after, row.name);
        if (gFailures == failures) ++passed;
        printf(
            "%s in the host's BeginStation: the host's __except took 0x%08X (its block read "
            "0x%08X), seen once by its vectored handler at the same address; module "
            "cleaned up: %s\n",
            row.name, static_cast<unsigned>(gSeen.filterCode),
            static_cast<unsigned>(gSeen.blockCode),
            after.released && after.closed && after.freed ? "yes" : "no");
    }
    // The same faults from the host's Release of the first object the import
    // gives back, which the module calls where it keeps what a Release throws.
    for (const Row& row : kRows) {
        gSeen = Sightings();
        gSeen.code = row.code;
        WriteImportFiles();
        gLedger.Reset();
        gInjection = Injection();
        gInjection.releaseFailAt = 1;
        gInjection.releaseFault = row.fault;
        const size_t heap = HeapInUse();
        {
            // Both end with this block, so that the ledger and the heap are read once the host's
            // own objects are gone.
            Target target;
            FileList files(kImportFiles, 2);
            auto import = [&] { plugin->Import(&files, &target); };
            auto* pointer = &import;
            UnderStructuredHandler(
                [](void* context) { (*static_cast<decltype(pointer)>(context))(); }, pointer);
        }
        gInjection = Injection();
        Aftermath after;
        after.released = gLedger.Balanced();
        after.closed = DeleteImportFiles();
        after.freed = HeapInUse() == heap;
        const int failures = gFailures;
        Check(gSeen.filterCode == row.code && gSeen.blockCode == row.code,
              "the host's filter and __except block see the Release's fault", row.name);
        Check(gSeen.vectored == 1, "the vectored handler saw the Release's fault once", row.name);
        CheckAftermath(after, row.name);
        if (gFailures == failures) ++passed;
        printf("%s in the host's Release: the host's __except took 0x%08X; module cleaned up: %s\n",
               row.name, static_cast<unsigned>(gSeen.filterCode),
               after.released && after.closed && after.freed ? "yes" : "no");
    }
    RemoveVectoredExceptionHandler(vectored);
    // Both loops run the whole table: two rows make 2 * 2 = 4 cases.
    printf("structured exceptions through Import: %d of %d cases unwound the module\n", passed,
           static_cast<int>(2 * (sizeof kRows / sizeof kRows[0])));
}
