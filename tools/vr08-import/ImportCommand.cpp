#include <iostream>

#include "platform/AnsiText.h"
#include "platform/Utf8.h"
#include "tools/vr08-import/Commands.h"
#include "tools/vr08-import/FileEnumerator.h"
#include "tools/vr08-import/FileList.h"
#include "tools/vr08-import/LoadedModule.h"
#include "tools/vr08-import/OutputTarget.h"
#include "tools/vr08-import/SettingsFile.h"
#include "tools/vr08-import/System.h"
#include "tools/vr08-import/Utf8Path.h"

namespace Import {
namespace {

std::unique_ptr<RecordWriter> MakeWriter(OutputFormat format) {
    return format == OutputFormat::Csv ? MakeCsvWriter(std::cout) : MakeJsonLinesWriter(std::cout);
}

// The code page the files are read in, said before the first of them; a code
// page that nothing chose is a warning.
void TellCodePage(Diagnostics& diagnostics) {
    const std::string codePage = std::to_string(Platform::ThreadAnsiCodePage());
    const std::optional<std::string> locale = Platform::UnmatchedLocale();
    if (!locale) {
        diagnostics.Problem("files are read in code page " + codePage);
        return;
    }
    const std::string why =
        locale->empty() ? std::string("no locale is set")
                        : "the locale " + *locale +
                              " names no language with an ANSI code page that the module reads";
    diagnostics.Problem("warning: " + why + "; files are read in code page " + codePage +
                        " (choose one with --codepage N)");
}

// What the folders given held that will not be imported, named so that
// nothing is passed over without a word.
void TellPassedOver(const ExpandedPaths& expanded, const std::string& filter,
                    Diagnostics& diagnostics) {
    for (const std::string& folder : expanded.withoutFiles)
        diagnostics.PathNote(Utf8Path(folder),
                             "no file in the folder matches the module's filter " + filter);
    for (const ExpandedPaths::Skipped& skipped : expanded.skipped)
        diagnostics.PathNote(Utf8Path(skipped.path), "skipped: " + skipped.reason);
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

    const SettingsFile settings = LoadModuleSettings(options, true, module.Plugin(), diagnostics);

    const ExpandedPaths expanded = ExpandPaths(options.files, module.Identity().fileFilter);
    for (const ExpandedPaths::Unlisted& folder : expanded.unlisted)
        diagnostics.PathError(Utf8Path(folder.folder), "cannot list the folder: " + folder.reason);
    TellPassedOver(expanded, module.Identity().fileFilter, diagnostics);
    if (expanded.files.empty()) {
        if (!expanded.unlisted.empty()) return kExitTrouble;
        diagnostics.Problem(
            "no file to import: no folder given holds a file that matches the module's filter");
        return kExitFailure;
    }
    const std::unique_ptr<RecordWriter> writer = MakeWriter(options.format);
    OutputTarget target(*writer, diagnostics);
    std::vector<std::wstring> widePaths;
    for (const std::string& file : expanded.files) {
        std::wstring widePath = ToModulePath(file);
        // Paths print as given, also where the module is handed another form.
        if (FromModulePath(widePath.c_str()) != file) target.PrintAs(widePath, file);
        widePaths.push_back(std::move(widePath));
    }
    ListFileEnumerator enumerator(std::move(widePaths));
    TellTakenSettings(settings, options, diagnostics);
    TellCodePage(diagnostics);
    try {
        CallModule([&] { module.Plugin().Import(&enumerator, &target); });
    } catch (const OutputStopped&) {
        // Nothing more can be shown; the caller says why.
        throw;
    } catch (...) {
        // What the module delivered before it failed is still shown.
        target.Finish();
        throw;
    }
    target.Finish();
    const bool strictTrouble = options.strict && diagnostics.AnyLineLikeARecord();
    return diagnostics.AnyTrouble() || strictTrouble ? kExitTrouble : kExitClean;
}

}  // namespace Import
