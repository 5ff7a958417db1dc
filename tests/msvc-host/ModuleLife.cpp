#include "ModuleLife.h"

#include "Check.h"
#include "Injection.h"
#include "ModuleMemory.h"
#include "Scenario.h"

namespace {

// What the process holds that a module's start-up may take.
struct ProcessUse {
    size_t heap;
    size_t committed;
    DWORD handles;
    int freeTlsIndexes;
};

// A process has 1,088 TLS indexes; counting the free ones takes them all.
int FreeTlsIndexes() {
    constexpr int kIndexes = 1088;
    constexpr DWORD kOutOfIndexes = 0xFFFFFFFF;
    static DWORD taken[kIndexes];
    int count = 0;
    while (count < kIndexes && (taken[count] = TlsAlloc()) != kOutOfIndexes) ++count;
    for (int i = 0; i < count; ++i) TlsFree(taken[i]);
    return count;
}

// The process's own committed pages, region by region (Wine counts no
// private bytes in the process's memory counters).
size_t CommittedMemory() {
    size_t committed = 0;
    MemoryRegion region = {};
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
         at = static_cast<const char*>(region.base) + region.size) {
        if (region.state == kMemCommit && region.type == kMemPrivate) committed += region.size;
    }
    return committed;
}

// Open handles, tried one by one (Wine reports no handle count); handles are
// multiples of 4, and this host's stay far below 2^18.
DWORD OpenHandles() {
    constexpr uintptr_t kLastTried = 1 << 18;
    DWORD open = 0;
    DWORD flags = 0;
    for (uintptr_t handle = 4; handle <= kLastTried; handle += 4)
        if (GetHandleInformation(reinterpret_cast<HANDLE>(handle), &flags)) ++open;
    return open;
}

ProcessUse Measure() { return {HeapInUse(), CommittedMemory(), OpenHandles(), FreeTlsIndexes()}; }

void Print(int cycle, const ProcessUse& use) {
    printf("after cycle %d: heap %zu bytes, committed %zu KiB, %u handles, %d free TLS indexes\n",
           cycle, use.heap, use.committed / 1024, use.handles, use.freeTlsIndexes);
}

// One load, an import, and the unload; false when the module could not be
// loaded or used.
bool Cycle(const wchar_t* path, HANDLE& firstImage) {
    HANDLE module = LoadLibraryW(path);
    if (!module) return false;
    if (!firstImage) firstImage = module;
    auto create = reinterpret_cast<CreatePluginFunction>(GetProcAddress(module, "CreatePlugin"));
    bool used = module == firstImage && create;
    if (used) {
        IPlugin* created = create();
        auto* plugin = static_cast<IGroundBasedMIP*>(created->GetInterface(2));
        created->Release();
        gLedger.Reset();
        gInjection = Injection();
        const ImportSummary summary = ImportBoth(plugin);
        used = summary.files == 2 && summary.stations == 1 && summary.observations == 2 &&
               gLedger.Balanced();
        used = plugin->Release() && used;
    }
    FreeLibrary(module);
    return used;
}

// The value the module's stack guard holds: the load configuration's
// security cookie, which starts as the value MSVC's images carry.
uint64_t StackGuardOf(HANDLE module) {
    const char* base = static_cast<const char*>(module);
    const char* headers = base + *reinterpret_cast<const int32_t*>(base + 0x3C);
    // The PE32+ optional header's data directories start at 112; the load
    // configuration is the eleventh, and its security cookie at 0x58.
    const DWORD loadConfiguration =
        *reinterpret_cast<const DWORD*>(headers + 4 + 20 + 112 + 10 * 8);
    if (loadConfiguration == 0) return 0;
    const auto* cookie = *reinterpret_cast<const uint64_t* const*>(base + loadConfiguration + 0x58);
    return cookie ? *cookie : 0;
}

void WriteError(const char* text) {
    constexpr DWORD kStandardError = static_cast<DWORD>(-12);
    DWORD written = 0;
    WriteFile(GetStdHandle(kStandardError), text, static_cast<DWORD>(strlen(text)), &written,
              nullptr);
}

}  // namespace

void LoadAndUnloadCycles(const wchar_t* path, int cycles) {
    constexpr int kSettled = 100;
    // Standard output's buffer comes from the heap on its first use.
    printf("load, import and unload the module %d times\n", cycles);
    WriteImportFiles();
    HANDLE firstImage = nullptr;
    ProcessUse settled = {};
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        if (!Check(Cycle(path, firstImage), "each cycle loads the same image, imports, unloads")) {
            printf("cycle %d failed\n", cycle);
            break;
        }
        if (cycle == kSettled) {
            settled = Measure();
            Print(cycle, settled);
        }
    }
    const ProcessUse last = Measure();
    Print(cycles, last);
    Check(DeleteImportFiles(), "the files can be deleted after the cycles");

    // Flat: nothing taken per cycle. The committed memory may move by what
    // the system's own allocators round to; a leak of one heap block per
    // cycle would show here as well.
    constexpr size_t kCommittedSlack = 256 * 1024;
    Check(last.heap == settled.heap, "the heap in use stays the same from cycle 100 on");
    Check(last.committed <= settled.committed + kCommittedSlack,
          "the committed memory stays the same from cycle 100 on");
    Check(last.handles == settled.handles, "the handles stay the same from cycle 100 on");
    Check(last.freeTlsIndexes == settled.freeTlsIndexes,
          "the free TLS indexes stay the same from cycle 100 on");
}

void AttachTraced(const wchar_t* path) {
    WriteError("host: LoadLibraryW starts\n");
    HANDLE module = LoadLibraryW(path);
    WriteError("host: LoadLibraryW returned\n");
    if (!Check(module != nullptr, "the module loads")) return;
    constexpr uint64_t kUnseeded = 0x00002B992DDFA232;
    const uint64_t guard = StackGuardOf(module);
    Check(guard != 0 && guard != kUnseeded,
          "the module's stack guard is seeded by the time it is loaded");
    FreeLibrary(module);
}
