#include "host/RefCountedImpl.h"
#include "plugin/ImportPlugin.h"

// The module's one export. The object comes with the one reference the
// caller owns.
VR08_EXPORT Plugin::IPlugin* CreatePlugin() {
    return Plugin::MakeRef<CImportPluginImpl>().Detach();
}
