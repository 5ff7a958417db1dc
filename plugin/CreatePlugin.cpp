#include "host/RefCountedImpl.h"
#include "platform/ExceptionBridge.h"
#include "plugin/ModulePlugin.h"

// The module's one export. The object comes with the one reference the
// caller owns.
VR08_EXPORT Plugin::IPlugin* CreatePlugin() {
    return Platform::ServeCaller([] { return Plugin::MakeRef<CModulePlugin>().Detach(); });
}
