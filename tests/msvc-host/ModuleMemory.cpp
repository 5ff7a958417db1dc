/*
 * Reroutes two of a loaded module's imports through the host, so that the module's allocations can
 * be counted or made to fail and its text frees checked. InterceptModuleImports comes first: it
 * switches the import slots and keeps the system functions that the hooks call on to. After that,
 * FailModuleAllocation restarts the allocation count, and StartRowTextLedger, HandedRowText and
 * RowTextsFreedOnce bracket one run of handed-out texts. All state is global, so each run has to
 * reset what it reads.
 */
#include "ModuleMemory.h"

IMPORTED int _stricmp(const char* a, const char* b);

namespace {

using Malloc = void* (*)(size_t);
Malloc gRealMalloc = nullptr;
int gAllocations = 0;
int gFailAt = 0;

void* HostMalloc(size_t size) {
    // Counting comes before the comparison, so the first call is number 1 and a gFailAt of 0 never
    // matches. With 3, calls 1 and 2 pass, call 3 gets null and call 4 passes again.
    if (++gAllocations == gFailAt) return nullptr;
    return gRealMalloc(size);
}

constexpr int kRowTextCapacity = 16;
struct RowTexts {
    BSTR handed[kRowTextCapacity];
    int frees[kRowTextCapacity];
    int count;
    bool overflow;
};
constinit RowTexts gRowTexts = {};

using FreeString = void(__stdcall*)(BSTR);
FreeString gRealSysFreeString = nullptr;

void __stdcall HostSysFreeString(BSTR text) {
    // The system may hand out a freed text's memory again: a free belongs to
    // the latest text at that address not yet freed.
    int match = -1;
    for (int i = gRowTexts.count - 1; i >= 0 && match < 0; --i)
        if (gRowTexts.handed[i] == text && gRowTexts.frees[i] == 0) match = i;
    // Reached when every entry at this address is already freed: the newest one then goes from 1
    // to 2, which RowTextsFreedOnce reports as false.
    for (int i = gRowTexts.count - 1; i >= 0 && match < 0; --i)
        if (gRowTexts.handed[i] == text) match = i;
    if (match >= 0) ++gRowTexts.frees[match];
    gRealSysFreeString(text);
}

struct ImportDescriptor {
    DWORD names;
    DWORD timeDateStamp;
    DWORD forwarderChain;
    DWORD dll;
    DWORD slots;
};

// The module's import address table slot for `function` of `dll`.
void** FindImportSlot(HANDLE module, const char* dll, const char* function) {
    char* base = static_cast<char*>(module);
    const char* headers = base + *reinterpret_cast<int32_t*>(base + 0x3C);
    // PE signature (4), file header (20), then the PE32+ optional header,
    // whose data directories start at 112; the imports are the second.
    const DWORD imports = *reinterpret_cast<const DWORD*>(headers + 4 + 20 + 112 + 8);
    // A descriptor whose dll field is zero ends the table.
    for (auto* d = reinterpret_cast<ImportDescriptor*>(base + imports); d->dll; ++d) {
        if (_stricmp(base + d->dll, dll) != 0) continue;
        // The names table still holds the names after loading, while the parallel slots table
        // holds the resolved addresses, so an index found in one serves the other.
        auto* names = reinterpret_cast<uint64_t*>(base + d->names);
        auto* slots = reinterpret_cast<void**>(base + d->slots);
        for (int i = 0; names[i]; ++i) {
            if (names[i] >> 63) continue;  // by ordinal
            // The 2 skips the hint word that stands before each imported name.
            if (strcmp(base + static_cast<DWORD>(names[i]) + 2, function) == 0) return &slots[i];
        }
    }
    return nullptr;
}

// Puts `replacement` in the slot; the function it held, or null.
void* Replace(void** slot, void* replacement) {
    constexpr DWORD kReadWrite = 0x04;
    DWORD old = 0;
    // A null slot is what FindImportSlot returns for an import it did not find.
    if (!slot || !VirtualProtect(slot, sizeof *slot, kReadWrite, &old)) return nullptr;
    void* previous = *slot;
    *slot = replacement;
    VirtualProtect(slot, sizeof *slot, old, &old);
    return previous;
}

}  // namespace

size_t HeapInUse() {
    HeapEntry entry = {};
    size_t used = 0;
    // The zeroed entry starts the walk at the first block; any status other than kHeapOk ends it.
    while (_heapwalk(&entry) == kHeapOk)
        if (entry.used == kHeapUsed) used += entry.size;
    return used;
}

bool InterceptModuleImports(HANDLE module) {
    // The slot must still hold the system's function: if it already held HostMalloc, the hook
    // would call itself without end.
    gRealMalloc = reinterpret_cast<Malloc>(Replace(FindImportSlot(module, "msvcrt.dll", "malloc"),
                                                   reinterpret_cast<void*>(&HostMalloc)));
    gRealSysFreeString = reinterpret_cast<FreeString>(
        Replace(FindImportSlot(module, "oleaut32.dll", "SysFreeString"),
                reinterpret_cast<void*>(&HostSysFreeString)));
    return gRealMalloc && gRealSysFreeString;
}

void StartRowTextLedger() { gRowTexts = RowTexts(); }

void HandedRowText(BSTR text) {
    if (gRowTexts.count == kRowTextCapacity) {
        gRowTexts.overflow = true;
        return;
    }
    gRowTexts.handed[gRowTexts.count] = text;
    gRowTexts.frees[gRowTexts.count] = 0;
    ++gRowTexts.count;
}

bool RowTextsFreedOnce() {
    // A 17th text is not recorded, so the ledger can no longer vouch for all of them. An empty
    // ledger gives true.
    if (gRowTexts.overflow) return false;
    for (int i = 0; i < gRowTexts.count; ++i)
        if (gRowTexts.frees[i] != 1) return false;
    return true;
}

void FailModuleAllocation(int failAt) {
    gAllocations = 0;
    gFailAt = failAt;
}

int ModuleAllocations() { return gAllocations; }
