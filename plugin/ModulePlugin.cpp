#include "plugin/ModulePlugin.h"

#include <type_traits>

#include "platform/ExceptionBridge.h"

#define VR08_FORWARD_OPERATION(Result, Name, Parameters, Arguments)                      \
    Result CModulePlugin::Name Parameters {                                              \
        return Platform::ServeCaller([&] { return CImportPluginImpl::Name Arguments; }); \
    }
VR08_PLUGIN_OPERATIONS(VR08_FORWARD_OPERATION)
#undef VR08_FORWARD_OPERATION

namespace {

// Overrides the listed operations and nothing else but AddRef and Release:
// abstract, and so refused below, as soon as an interface of the plugin
// object gains an operation the list lacks, which would otherwise run
// without the boundary. Never made, so its operations need no bodies.
struct ListedOperationsOnly final : Plugin::IGroundBasedMIP, Plugin::IPropertyListViewController {
    void AddRef() override;
    bool Release() override;
#define VR08_DECLARE_OPERATION(Result, Name, Parameters, Arguments) Result Name Parameters override;
    VR08_PLUGIN_OPERATIONS(VR08_DECLARE_OPERATION)
#undef VR08_DECLARE_OPERATION
};

static_assert(!std::is_abstract_v<ListedOperationsOnly>,
              "an operation of the plugin's interfaces is missing from VR08_PLUGIN_OPERATIONS");

}  // namespace
