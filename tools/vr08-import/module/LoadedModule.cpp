/*
 * Loads an import module, obtains its plugin object and reads how the plugin describes itself. The
 * constructor goes from library to exported function to object to import interface and throws
 * ModuleError at the step that yields nothing, so a finished LoadedModule has a plugin_. Calls
 * into the module go through CallModule with raw pointers, and owning wrappers take their results
 * outside it. DefaultModulePath chooses between two places for the module file.
 */
#include "tools/vr08-import/module/LoadedModule.h"

#include <cstdio>

#include "platform/Bstr.h"
#include "platform/Utf8.h"

namespace ReferenceHost {
namespace {

// Takes the string over, so it is released on return, after the UTF-8 copy is made.
std::string Utf8Of(Platform::UniqueBstr text) {
    return Platform::ToUtf8(Platform::BstrText(text.Get()));
}

std::string GuidText(const GUID& guid) {
    char text[40];
    // 38 characters and the zero always fit.
    (void)std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                        static_cast<unsigned>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0],
                        guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                        guid.Data4[6], guid.Data4[7]);
    return text;
}

}  // namespace

std::string PathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// char8_t makes the path constructor read the bytes as UTF-8; plain char would be read in the
// platform's own narrow encoding.
std::filesystem::path PathOf(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

LoadedModule::LoadedModule(const std::filesystem::path& path) : path_(path) {
    const std::string where = "module " + PathText(path) + ": ";
    // What the user can do about a module that is not there or is none.
    const std::string hint = "; name the module to load with --module PATH";
    std::string reason;
    library_ = Platform::LoadLibraryAt(path, reason);
    if (!library_) throw ModuleError(where + "cannot be loaded: " + reason + hint);

    void* entry = Platform::FindExport(library_, Plugin::kCreatePluginName, reason);
    if (!entry)
        throw ModuleError(where + "has no " + Plugin::kCreatePluginName + ": " + reason + hint);
    // The cast checks nothing: the export must really have the signature of CreatePluginFunction.
    const auto createPlugin = reinterpret_cast<Plugin::CreatePluginFunction>(entry);

    const auto created =
        Plugin::RefPtr<Plugin::IPlugin>::Adopt(CallModule([&] { return createPlugin(); }));
    if (!created) throw ModuleError(where + Plugin::kCreatePluginName + " returned no plugin");
    // Every interface of the chain is the same object; asking is still how
    // a host learns that the module offers the import.
    Plugin::IPlugin* offered =
        CallModule([&] { return created->GetInterface(Plugin::kGroundBasedMIPInterface); });
    // A null `offered` stays null through the cast and is caught below. If the constructor throws,
    // `created` goes before library_, as locals are destroyed before members.
    plugin_ = Plugin::RefPtr<Plugin::IGroundBasedMIP>::Adopt(
        static_cast<Plugin::IGroundBasedMIP*>(offered));
    if (!plugin_) throw ModuleError(where + "the plugin does not offer the file import interface");
}

ModuleIdentity LoadedModule::Identity() const {
    ModuleIdentity identity;
    Plugin::IGroundBasedMIP* plugin = plugin_.Get();
    identity.name = Utf8Of(Platform::UniqueBstr(CallModule([=] { return plugin->GetName(); })));
    identity.identifier = GuidText(CallModule([=] { return Plugin::IdentifierOf(*plugin); }));
    identity.number = CallModule([=] { return plugin->GetNumber(); });
    identity.fileFilter =
        Utf8Of(Platform::UniqueBstr(CallModule([=] { return plugin->GetFileFilter(); })));
    identity.description =
        Utf8Of(Platform::UniqueBstr(CallModule([=] { return plugin->GetDescription(); })));
    return identity;
}

std::filesystem::path DefaultModulePath() {
    const std::filesystem::path folder = Platform::ExecutablePath().parent_path();
    std::filesystem::path beside = folder / VR08_MODULE_FILE_NAME;
    std::error_code ignored;
    if (std::filesystem::exists(beside, ignored)) return beside;
    // lexically_normal works on the text alone: a folder /opt/bin and a relative part ../lib would
    // give /opt/lib.
    const std::filesystem::path installed =
        (folder / VR08_MODULE_INSTALL_RELATIVE / VR08_MODULE_FILE_NAME).lexically_normal();
    // With neither file there, the path beside the program is returned, so the result may name a
    // file that does not exist.
    return std::filesystem::exists(installed, ignored) ? installed : beside;
}

}  // namespace ReferenceHost
