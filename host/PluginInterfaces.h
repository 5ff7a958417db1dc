#pragma once
// The plugin object as the host drives it: one pointer serves the whole chain
// IRefCounted > IPlugin > IFileImportPlugin > IGroundBasedMIP, and the slots
// run in declaration order down that chain.

#include "host/FileEnumerator.h"
#include "host/ImportTarget.h"
#include "host/PropertyList.h"
#include "host/RefCounted.h"
#include "host/Settings.h"
#include "platform/Types.h"

namespace Plugin {

// The ids GetInterface accepts, one for each interface of the chain.
enum InterfaceId : int {
    kPluginInterface = 0,
    kFileImportPluginInterface = 1,
    kGroundBasedMIPInterface = 2,
};

struct IPlugin : IRefCounted {
    // The object with a new reference, or null for an id it does not serve.
    virtual IPlugin* GetInterface(int id) = 0;
    // New BSTRs: the caller frees them with SysFreeString (on Linux the
    // module's own, declared in platform/SysString.h).
    virtual BSTR GetName() = 0;
#if VR08_STRUCT_RESULT_BY_POINTER
    // What an MSVC caller does for `GUID GetIdentifier()`: `this` first, the
    // result pointer second, the same pointer back.
    virtual GUID* GetIdentifier(GUID* result) = 0;
#else
    virtual GUID GetIdentifier() = 0;
#endif
    virtual int GetNumber() = 0;
    virtual void LoadSettings(ISettingsReader* reader) = 0;
    // What the writer's WriteInt answered.
    virtual bool SaveSettings(ISettingsWriter* writer) = 0;
    // No reference is added; valid while the plugin object lives.
    virtual IPropertyListViewController* GetSettingsPage() = 0;

protected:
    ~IPlugin() = default;
};

struct IFileImportPlugin : IPlugin {
    virtual BSTR GetFileFilter() = 0;
    virtual BSTR GetDescription() = 0;

protected:
    ~IFileImportPlugin() = default;
};

struct IGroundBasedMIP : IFileImportPlugin {
    virtual void Import(IFileEnumerator* files, IImportTarget* target) = 0;

protected:
    ~IGroundBasedMIP() = default;
};

// The plugin's identifier, whichever way the build declares the slot.
inline GUID IdentifierOf(IPlugin& plugin) {
#if VR08_STRUCT_RESULT_BY_POINTER
    GUID result;
    return *plugin.GetIdentifier(&result);
#else
    return plugin.GetIdentifier();
#endif
}

// The module's one export: a new plugin object holding one reference, which
// the caller gives back with Release.
using CreatePluginFunction = IPlugin* (*)();
constexpr const char* kCreatePluginName = "CreatePlugin";

}  // namespace Plugin
