// A host built as an MSVC host is, in MSVC's ABI, that drives the whole
// plugin and proves that exceptions cross the module both ways.

#include "Cases.h"
#include "Check.h"
#include "ModuleLife.h"
#include "ModuleMemory.h"

// Code that uses floating point refers to this symbol; the linker needs it to exist, and its value
// carries no meaning.
extern "C" int _fltused = 0;
// What type_info's table resolves to: this host never asks a type_info for
// its name, so the descriptors need the symbol only.
extern "C" const void* const HostTypeInfoTable[2] = {};

namespace {

constexpr GUID kIdentifier = {
    0x6A30664D, 0x8D34, 0x4EBF, {0x92, 0x71, 0xDC, 0x1F, 0x4F, 0xB6, 0x1D, 0x10}};

bool SameGuid(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return false;
    return true;
}

// Takes over the BSTR and frees it whether or not it matches, so the comparison has to come first.
// A null text counts as a mismatch.
bool TextIs(BSTR text, const wchar_t* expected) {
    const bool same = text && wcscmp(text, expected) == 0;
    SysFreeString(text);
    return same;
}

void CheckIdentity(IGroundBasedMIP* plugin) {
    for (int id = 0; id < 3; ++id) {
        IPlugin* same = plugin->GetInterface(id);
        Check(same == plugin, "GetInterface gives the same object for 0, 1, 2");
        // GetInterface hands out a reference of its own, which must go back, or the last Release
        // in Run would not destroy the plugin.
        if (same) same->Release();
    }
    Check(plugin->GetInterface(3) == nullptr, "GetInterface(3) gives nothing");
    Check(TextIs(plugin->GetName(), L"VR08"), "GetName");
    const GUID identifier = plugin->GetIdentifier();
    Check(SameGuid(identifier, kIdentifier), "GetIdentifier by value");
    Check(plugin->GetNumber() == 1, "GetNumber");
    Check(TextIs(plugin->GetFileFilter(), L"*.txt"), "GetFileFilter");
    Check(TextIs(plugin->GetDescription(), L"VR08"), "GetDescription");
    printf("module: VR08 {%08X-%04X-%04X-...} number 1, filter *.txt\n",
           static_cast<unsigned>(identifier.Data1), identifier.Data2, identifier.Data3);
}

ImportSummary WholeImport(IGroundBasedMIP* plugin) {
    WriteImportFiles();
    gLedger.Reset();
    // A fresh Injection has failAt and releaseFailAt at 0, which no count matches, so this import
    // runs without a fault and its summary can serve as the measure for later cases.
    gInjection = Injection();
    const ImportSummary whole = ImportBoth(plugin);
    Check(gLedger.Balanced(), "a whole import releases every host object once");
    Check(whole.files == 2 && whole.stations == 1 && whole.observations == 2 && whole.errors == 1,
          "a whole import: 2 files, 1 station, 2 observations, 1 error reported");
    Check(DeleteImportFiles(), "the files can be deleted after a whole import");
    printf("import of 2 files: %d stations, %d observations, %d values, %d error; %d host calls\n",
           whole.stations, whole.observations, whole.values, whole.errors, whole.calls);
    return whole;
}

int Finish() {
    if (gFailures == 0) printf("all checks passed\n");
    return gFailures == 0 ? 0 : 1;
}

// The argument count picks the mode: 2 runs the series of plugin cases, 3 runs one exception
// lifetime case or `attach`, 4 or 5 must be `cycles`. Returns 2 for arguments it cannot use, 1 for
// a failed load or check, 0 otherwise.
int Run(int argc, wchar_t** argv) {
    if (argc < 2 || argc > 5) {
        printf(
            "usage: vr08_msvc_host VR08.dll [case of the exception lifetimes alone]\n"
            "       vr08_msvc_host VR08.dll cycles COUNT [threads | copies] | attach\n");
        return 2;
    }
    // The module's life in the process: these load it themselves.
    if (argc >= 4 && wcscmp(argv[2], L"cycles") == 0) {
        // With argc 4 this is empty, so neither flag is set and the import runs on the host's
        // thread from one path.
        const wchar_t* how = argc == 5 ? argv[4] : L"";
        const bool threads = wcscmp(how, L"threads") == 0;
        const bool copies = wcscmp(how, L"copies") == 0;
        if (argc == 5 && !threads && !copies) {
            printf("FAIL: %ls is no way to cycle\n", how);
            return 2;
        }
        LoadAndUnloadCycles(argv[1], _wtoi(argv[3]), threads ? CycleThread::New : CycleThread::Host,
                            copies ? CycleCopies::Two : CycleCopies::One);
        return Finish();
    }
    if (argc == 3 && wcscmp(argv[2], L"attach") == 0) {
        AttachTraced(argv[1]);
        return Finish();
    }
    if (argc >= 4) {
        printf("FAIL: %ls is no case with a count\n", argv[2]);
        return 2;
    }
    HANDLE module = LoadLibraryW(argv[1]);
    if (!module) {
        printf("FAIL: cannot load the module (error %u)\n", GetLastError());
        return 1;
    }
    auto create = reinterpret_cast<CreatePluginFunction>(GetProcAddress(module, "CreatePlugin"));
    if (!Check(create != nullptr, "the module exports CreatePlugin")) return 1;
    // Comes before the first CreatePlugin, so that the plugin's own allocations already go through
    // the interception.
    if (!Check(InterceptModuleImports(module), "the module imports malloc and SysFreeString"))
        return 1;
    IPlugin* created = create();
    auto* plugin = static_cast<IGroundBasedMIP*>(created->GetInterface(2));
    created->Release();

    if (argc == 3) {
        ExceptionsOutlivingTheirThrow(plugin, argv[2]);
    } else {
        CheckIdentity(plugin);
        const ImportSummary whole = WholeImport(plugin);
        HostExceptionsThroughImport(plugin, whole);
        HostExceptionsThroughSettingsPage(plugin);
        ReleasesThatThrowThroughImport(plugin, whole);
        ReleasesThatThrowAfterAFault(plugin, whole);
        ModuleExceptionsAsMsvcTypes(create, plugin, whole);
        ExceptionsOutlivingTheirThrow(plugin);
        StructuredExceptionsThroughImport(plugin);
    }

    // Has to precede FreeLibrary, since the object's code lives in the module.
    Check(plugin->Release(), "the last Release destroys the plugin");
    FreeLibrary(module);
    return Finish();
}

}  // namespace

// The process entry in place of the C runtime's startup: it fetches the arguments from the runtime
// itself and hands Run's result to ExitProcess as the exit status.
extern "C" void HostEntry() {
    int argc = 0;
    wchar_t** argv = nullptr;
#if VR08_HOST_UCRT
    constexpr int kUnexpandedArguments = 1;
    // Must run before argc and argv are read, because it is the call that fills them.
    _configure_wide_argv(kUnexpandedArguments);
    argc = *__p___argc();
    argv = *__p___wargv();
#else
    wchar_t** environment = nullptr;
    int startInfo = 0;
    __wgetmainargs(&argc, &argv, &environment, 0, &startInfo);
#endif
    const int status = Run(argc, argv);
    // ExitProcess does not go through exit(), so text still in the stdio buffers is written out
    // first.
    fflush(nullptr);
    ExitProcess(static_cast<unsigned>(status));
}
