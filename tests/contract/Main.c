/* A host written in C that loads VR08.dll the way an MSVC-built host does:
   LoadLibraryW, GetProcAddress("CreatePlugin"), and tables of function
   pointers. Usage: vr08_contract <path of VR08.dll>. */
#include <stdio.h>

#include "Areas.h"
#include "Check.h"

/* The build passes a Unix path when it runs this under Wine; Wine shows the
   Unix root as drive Z:. LoadLibraryW wants backslashes either way. */
static void WindowsPath(const wchar_t* argument, wchar_t* path, size_t capacity) {
    size_t out = 0;
    if (argument[0] == L'/') {
        path[out++] = L'Z';
        path[out++] = L':';
    }
    for (; *argument && out + 1 < capacity; ++argument)
        path[out++] = *argument == L'/' ? L'\\' : *argument;
    path[out] = L'\0';
}

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        printf("usage: vr08_contract <path of VR08.dll>\n");
        return 2;
    }
    wchar_t path[MAX_PATH + 4];
    WindowsPath(argv[1], path, COUNT_OF(path));
    Module module = {0};
    if (!OpenModule(&module, path)) return 1;

    static const struct {
        const char* name;
        void (*check)(const Module*);
    } kAreas[] = {
        {"reference counting", CheckReferenceCounting},
        {"identity", CheckIdentity},
        {"settings", CheckSettings},
        {"settings page", CheckSettingsPage},
        {"import", CheckImport},
        {"string table", CheckStringTable},
        {"version resource", CheckVersionResource},
        {"manifest", CheckManifest},
    };
    for (int i = 0; i < COUNT_OF(kAreas); ++i) {
        CheckArea(kAreas[i].name);
        kAreas[i].check(&module);
    }
    CloseModule(&module);

    printf("%d checks, %d failed\n", ChecksRun(), ChecksFailed());
    return ChecksFailed() == 0 ? 0 : 1;
}
