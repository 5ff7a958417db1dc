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

// The plugin created, an import of both files, the plugin released; false
// when the module could not be used.
bool UseOnce(HANDLE module) {
    auto create = reinterpret_cast<CreatePluginFunction>(GetProcAddress(module, "CreatePlugin"));
    if (!create) return false;
    IPlugin* created = create();
    auto* plugin = static_cast<IGroundBasedMIP*>(created->GetInterface(2));
    created->Release();
    gLedger.Reset();
    gInjection = Injection();
    const ImportSummary summary = ImportBoth(plugin);
    const bool used = summary.files == 2 && summary.stations == 1 && summary.observations == 2 &&
                      gLedger.Balanced();
    return plugin->Release() && used;
}

DWORD __stdcall UseOnThread(void* module) { return UseOnce(static_cast<HANDLE>(module)) ? 0 : 1; }

// A host that imports on a worker thread of its own, a new one each time.
bool UseOnNewThread(HANDLE module) {
    constexpr DWORD kInfinite = 0xFFFFFFFF;
    HANDLE thread = CreateThread(nullptr, 0, UseOnThread, module, 0, nullptr);
    if (!thread) return false;
    WaitForSingleObject(thread, kInfinite);
    DWORD status = 1;
    const bool ended = GetExitCodeThread(thread, &status);
    CloseHandle(thread);
    return ended && status == 0;
}

// One load, an import, and the unload; false when the module could not be
// loaded or used, or a load gave another image than the first of that path.
bool Cycle(const wchar_t* path, HANDLE& firstImage, CycleThread thread) {
    HANDLE module = LoadLibraryW(path);
    if (!module) return false;
    if (!firstImage) firstImage = module;
    bool used = module == firstImage;
    if (used) used = thread == CycleThread::New ? UseOnNewThread(module) : UseOnce(module);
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

void LoadAndUnloadCycles(const wchar_t* path, int cycles, CycleThread thread, CycleCopies copies) {
    constexpr int kSettled = 100;
    // Standard output's buffer comes from the heap on its first use.
    printf("load, import and unload the module %d times%s%s\n", cycles,
           thread == CycleThread::New ? ", each import on a new thread" : "",
           copies == CycleCopies::Two ? ", from two paths" : "");
    WriteImportFiles();
    // The same file under a second path, with the same name: the loader maps
    // it as a second image, with a runtime of its own.
    const wchar_t* const copy = L"copy\\VR08.dll";
    const int count = copies == CycleCopies::Two ? 2 : 1;
    if (count == 2 &&
        !Check((CreateDirectoryW(L"copy", nullptr) || GetLastError() == kAlreadyExists) &&
                   CopyFileW(path, copy, 0),
               "the module is copied under a second path"))
        return;
    const wchar_t* const paths[2] = {path, copy};
    HANDLE firstImages[2] = {};
    ProcessUse settled = {};
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        bool each = true;
        for (int i = 0; i < count && each; ++i) each = Cycle(paths[i], firstImages[i], thread);
        if (!Check(each, "each cycle loads the same image, imports, unloads")) {
            printf("cycle %d failed\n", cycle);
            break;
        }
        if (cycle == kSettled) {
            settled = Measure();
            Print(cycle, settled);
        }
    }
    if (count == 2)
        Check(firstImages[0] != firstImages[1], "the two paths are loaded as two images");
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
