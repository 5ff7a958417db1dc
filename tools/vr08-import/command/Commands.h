#pragma once
// What the program can be asked to do; each returns its exit status.

#include <filesystem>
#include <optional>

#include "host/PluginInterfaces.h"
#include "tools/vr08-import/command/CommandLine.h"
#include "tools/vr08-import/module/SettingsFile.h"
#include "tools/vr08-import/output/Diagnostics.h"

namespace ReferenceHost {

int RunImport(const Options& options, Diagnostics& diagnostics);
// The day's check: the files read as the import reads them, and a page of
// what each gave written to -o; a verdict line per file on standard output.
int RunReport(const Options& options, Diagnostics& diagnostics);
int RunSettings(const Options& options, Diagnostics& diagnostics);
// --version shows the name and identifier; --about everything.
int RunAbout(const Options& options, Diagnostics& diagnostics);

std::filesystem::path ModulePathOf(const Options& options);
// The settings file to use: --settings, else the default; none when there is
// no default place.
std::optional<std::filesystem::path> SettingsPathOf(const Options& options);
// The file read into the module's settings. Throws SettingsError when a file
// named by --settings is missing (for an import: it would silently mean the
// defaults) or a file cannot be read; reports each line the module did not use.
SettingsFile LoadModuleSettings(const Options& options, bool mustExist,
                                Plugin::IGroundBasedMIP& plugin, Diagnostics& diagnostics);
// The code start position the module uses now, as its SaveSettings gives it;
// none when it gives none.
std::optional<int> ModuleCodeStart(Plugin::IGroundBasedMIP& plugin);
// Says which values the module took from the settings file, if it took any:
// a file the user may not know of changes what an import gives.
void TellTakenSettings(const SettingsFile& settings, const Options& options,
                       Diagnostics& diagnostics);

}  // namespace ReferenceHost
