// vr08-bench-host MODULE FILE...: imports the files through the module the
// way the host does (CreatePlugin, Import, Release) into a target that only
// counts, and prints the tallies. Exit status 0, or 2 when the module cannot
// be used.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/Utf8.h"
#include "testsupport/CountingTarget.h"
#include "tools/vr08-import/files/FileListEnumerator.h"
#include "tools/vr08-import/module/LoadedModule.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        (void)std::fprintf(stderr, "usage: vr08-bench-host MODULE FILE...\n");
        return 2;
    }
    try {
        const ReferenceHost::LoadedModule module(ReferenceHost::PathOf(argv[1]));
        std::vector<std::wstring> paths;
        for (int i = 2; i < argc; ++i) paths.push_back(Platform::FromUtf8(argv[i]));
        ReferenceHost::ListFileEnumerator files(std::move(paths));
        Testing::CountingTarget target;
        module.Plugin().Import(&files, &target);
        (void)std::printf(
            "files %ld lines %ld stations %ld observations %ld values %ld refused %ld "
            "dates %ld codes %ld errors %ld\n",
            target.files, target.lines, target.stations, target.observations, target.values,
            target.refused, target.dates, target.codes, target.errors);
        return 0;
    } catch (const std::exception& error) {
        (void)std::fprintf(stderr, "vr08-bench-host: %s\n", error.what());
        return 2;
    }
}
