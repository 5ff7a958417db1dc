#pragma once

#include "plugin/ImportPlugin.h"
#include "plugin/PluginOperations.h"

// The plugin object as the module hands it out: every operation a host calls
// goes through the exception boundary (platform/ExceptionBridge.h), so that a
// failure reaches a host built by another compiler as an exception of its
// own kind. Where no such host exists the boundary is a plain call.
//
// Its operations are made from the one list in plugin/PluginOperations.h;
// ModulePlugin.cpp stops the build when the interfaces hold an operation the
// list lacks.
class CModulePlugin final : public CImportPluginImpl {
public:
#define VR08_DECLARE_OPERATION(Result, Name, Parameters, Arguments) Result Name Parameters override;
    VR08_PLUGIN_OPERATIONS(VR08_DECLARE_OPERATION)
#undef VR08_DECLARE_OPERATION
};
