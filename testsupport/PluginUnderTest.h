#pragma once

#include "host/RefCountedImpl.h"
#include "plugin/ImportPlugin.h"

namespace Testing {

// The plugin object as CreatePlugin makes it, less the module's exception
// boundary: these tests are built by the module's own compiler and catch its
// exceptions as they are. tests/msvc-host/ covers the boundary.
inline Plugin::IPlugin* NewPlugin() { return Plugin::MakeRef<CImportPluginImpl>().Detach(); }

}  // namespace Testing
