#pragma once
// An import module loaded by path the way the host loads it: the library,
// CreatePlugin, and the plugin object, released before the library goes.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "host/PluginInterfaces.h"
#include "host/RefPtr.h"
#include "platform/DynamicLibrary.h"
#include "platform/ExceptionBridge.h"
#include "tools/vr08-import/module/ModuleFailure.h"

namespace ReferenceHost {

// Why a module could not be used (the message names the path), or what
// left a call into it (see CallModule).
class ModuleError : public std::runtime_error {
public:
    explicit ModuleError(const std::string& message, bool outOfMemory = false)
        : std::runtime_error(message), outOfMemory_(outOfMemory) {}
    // The module ran out of memory.
    bool OutOfMemory() const noexcept { return outOfMemory_; }

private:
    bool outOfMemory_;
};

struct ModuleIdentity {
    std::string name;
    std::string identifier;  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
    int number = 0;
    std::string fileFilter;
    std::string description;
};

class LoadedModule {
public:
    // Throws ModuleError when the library does not load, lacks CreatePlugin,
    // or hands back no plugin with the import interface.
    explicit LoadedModule(const std::filesystem::path& path);

    Plugin::IGroundBasedMIP& Plugin() const { return *plugin_.Get(); }
    const std::filesystem::path& Path() const { return path_; }
    ModuleIdentity Identity() const;

private:
    std::filesystem::path path_;
    // Declared first so that it is unloaded last.
    Platform::UniqueLibrary library_;
    Plugin::RefPtr<Plugin::IGroundBasedMIP> plugin_;
};

// Runs `call`, a call into the module: the one way the tool makes one. What a
// Windows module raises comes as an MSVC C++ exception, carried over by
// Platform::CallOut; it leaves here as ModuleError with the module's text,
// read while the module is still loaded. The call may own nothing with a
// destructor: build its arguments before and adopt its result after (the
// module's guarded views say why).
template <class Call>
decltype(auto) CallModule(Call&& call) {
    try {
        return Platform::CallOut(std::forward<Call>(call));
    } catch (const Platform::ForeignException& failure) {
        throw ModuleError(std::string("the module failed: ") + failure.what(),
                          IsMsvcOutOfMemory(failure.what()));
    }
}

// The module file that sits beside this program, or where an installation
// puts it relative to the program.
std::filesystem::path DefaultModulePath();

// UTF-8 text of a path, and back; the same bytes on every platform.
std::string PathText(const std::filesystem::path& path);
std::filesystem::path PathOf(std::string_view utf8);

}  // namespace ReferenceHost
