// A module whose CreatePlugin hands back no plugin.
#include "host/PluginInterfaces.h"
#include "platform/Config.h"

VR08_EXPORT Plugin::IPlugin* CreatePlugin() { return nullptr; }
