#include <iostream>

#include "platform/Utf8.h"
#include "tools/vr08-import/Commands.h"
#include "tools/vr08-import/FileEnumerator.h"
#include "tools/vr08-import/FileList.h"
#include "tools/vr08-import/LoadedModule.h"
#include "tools/vr08-import/OutputTarget.h"
#include "tools/vr08-import/SettingsFile.h"
#include "tools/vr08-import/System.h"

namespace Import {
namespace {

std::unique_ptr<RecordWriter> MakeWriter(OutputFormat format) {
    return format == OutputFormat::Csv ? MakeCsvWriter(std::cout) : MakeJsonLinesWriter(std::cout);
}

// Settings the module will not get, because they are not whole numbers.
void ReportUnreadable(const SettingsFile& settings, const std::filesystem::path& path,
                      Diagnostics& diagnostics) {
    for (const std::string& entry : settings.Unreadable())
        diagnostics.Problem("settings file " + PathText(path) + ": " + entry +
                            " is not a whole number; the module's default stands");
}

}  // namespace

int RunImport(const Options& options, Diagnostics& diagnostics) {
    if (options.codePage) {
        std::string reason;
        if (!UseCodePage(*options.codePage, reason)) {
            diagnostics.Problem("--codepage " + std::to_string(*options.codePage) + ": " + reason);
            return kExitFailure;
        }
    }
    LoadedModule module(ModulePathOf(options));

    const std::filesystem::path settingsPath = SettingsPathOf(options);
    SettingsFile settings = SettingsFile::Read(settingsPath);
    module.Plugin().LoadSettings(&settings);
    ReportUnreadable(settings, settingsPath, diagnostics);

    const std::vector<std::string> files = ExpandPaths(options.files, module.Identity().fileFilter);
    if (files.empty()) {
        diagnostics.Problem(
            "no file to import: no folder given holds a file that matches the module's filter");
        return kExitFailure;
    }
    std::vector<std::wstring> widePaths;
    widePaths.reserve(files.size());
    for (const std::string& file : files) widePaths.push_back(Platform::FromUtf8(file));
    ListFileEnumerator enumerator(std::move(widePaths));

    const std::unique_ptr<RecordWriter> writer = MakeWriter(options.format);
    OutputTarget target(*writer, diagnostics);
    try {
        module.Plugin().Import(&enumerator, &target);
    } catch (...) {
        // What the module delivered before it failed is still shown.
        target.Finish();
        throw;
    }
    target.Finish();

    std::cout.flush();
    if (!std::cout) {
        diagnostics.Problem("cannot write the records to standard output");
        return kExitFailure;
    }
    return diagnostics.AnyTrouble() ? kExitTrouble : kExitClean;
}

}  // namespace Import
