#include "Cases.h"
#include "Check.h"

namespace {

// A target whose BeginStation faults as a broken host would.
class FaultingTarget : public Target {
public:
    void BeginStation(const wchar_t*) override {
        volatile uintptr_t nowhere = 16;
        *reinterpret_cast<volatile int*>(nowhere) = 1;
    }
};

DWORD gFilteredCode = 0;

int TakeAny(DWORD code) {
    gFilteredCode = code;
    return 1;
}

// The host's own structured handler around the import: the exception code
// its filter saw, 0 when the import returned.
DWORD ImportUnderStructuredHandler(IGroundBasedMIP* plugin, IFileEnumerator* files,
                                   IImportTarget* target) {
    gFilteredCode = 0;
    __try {
        plugin->Import(files, target);
    } __except (TakeAny(_exception_code())) {
        return gFilteredCode;
    }
    return 0;
}

}  // namespace

void AccessViolationIsNotTouched(IGroundBasedMIP* plugin) {
    WriteImportFiles();
    FaultingTarget target;
    FileList files(kImportFiles, 1);
    const DWORD code = ImportUnderStructuredHandler(plugin, &files, &target);
    constexpr DWORD kAccessViolation = 0xC0000005;
    Check(code == kAccessViolation, "an access violation reaches the host's own __except");
    printf("access violation in the host's BeginStation: reached the host's __except as 0x%08X\n",
           static_cast<unsigned>(code));
    // What the module held when the fault passed its frames is not
    // reclaimed: such a fault is not the module's to handle.
    gLedger.Reset();
}
