#include "ModuleMemory.h"

IMPORTED int _stricmp(const char* a, const char* b);

namespace {

using Malloc = void* (*)(size_t);
Malloc gRealMalloc = nullptr;
int gAllocations = 0;
int gFailAt = 0;

void* HostMalloc(size_t size) {
    if (++gAllocations == gFailAt) return nullptr;
    return gRealMalloc(size);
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
    for (auto* d = reinterpret_cast<ImportDescriptor*>(base + imports); d->dll; ++d) {
        if (_stricmp(base + d->dll, dll) != 0) continue;
        auto* names = reinterpret_cast<uint64_t*>(base + d->names);
        auto* slots = reinterpret_cast<void**>(base + d->slots);
        for (int i = 0; names[i]; ++i) {
            if (names[i] >> 63) continue;  // by ordinal
            if (strcmp(base + static_cast<DWORD>(names[i]) + 2, function) == 0) return &slots[i];
        }
    }
    return nullptr;
}

}  // namespace

size_t HeapInUse() {
    HeapEntry entry = {};
    size_t used = 0;
    while (_heapwalk(&entry) == kHeapOk)
        if (entry.used == kHeapUsed) used += entry.size;
    return used;
}

bool InterceptModuleMalloc(HANDLE module) {
    void** slot = FindImportSlot(module, "msvcrt.dll", "malloc");
    if (!slot) return false;
    constexpr DWORD kReadWrite = 0x04;
    DWORD old = 0;
    if (!VirtualProtect(slot, sizeof *slot, kReadWrite, &old)) return false;
    gRealMalloc = reinterpret_cast<Malloc>(*slot);
    *slot = reinterpret_cast<void*>(&HostMalloc);
    VirtualProtect(slot, sizeof *slot, old, &old);
    return true;
}

void FailModuleAllocation(int failAt) {
    gAllocations = 0;
    gFailAt = failAt;
}

int ModuleAllocations() { return gAllocations; }
