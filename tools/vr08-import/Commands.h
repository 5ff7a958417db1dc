#pragma once
// What the program can be asked to do; each returns its exit status.

#include <filesystem>

#include "tools/vr08-import/CommandLine.h"
#include "tools/vr08-import/Diagnostics.h"

namespace Import {

int RunImport(const Options& options, Diagnostics& diagnostics);
int RunSettings(const Options& options, Diagnostics& diagnostics);
// --version shows the name and identifier; --about everything.
int RunAbout(const Options& options, Diagnostics& diagnostics);

std::filesystem::path ModulePathOf(const Options& options);
std::filesystem::path SettingsPathOf(const Options& options);

}  // namespace Import
