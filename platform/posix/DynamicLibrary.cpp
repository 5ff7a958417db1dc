#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

namespace Platform {
namespace {

std::string LastDlError() {
    const char* reason = dlerror();
    return reason ? reason : "unknown error";
}

}  // namespace

void UnloadLibrary(LibraryHandle library) noexcept { dlclose(library); }

UniqueLibrary LoadLibraryAt(const std::filesystem::path& path, std::string& error) {
    // Without a '/' dlopen would search the library path instead of taking
    // the file named.
    const std::filesystem::path explicitPath = path.has_parent_path() ? path : "." / path;
    UniqueLibrary library(dlopen(explicitPath.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!library) error = LastDlError();
    return library;
}

UniqueLibrary LoadSystemLibrary(const char* soname, std::string& error) {
    UniqueLibrary library(dlopen(soname, RTLD_NOW | RTLD_LOCAL));
    if (!library) error = LastDlError();
    return library;
}

void* FindExport(const UniqueLibrary& library, const char* name, std::string& error) {
    // Drops any older error, so a null below reports this look-up's own reason, or "unknown error"
    // for a symbol whose value is null.
    dlerror();
    void* address = dlsym(library.Get(), name);
    if (!address) error = LastDlError();
    return address;
}

std::filesystem::path ExecutablePath() {
    std::error_code ignored;
    // A link that cannot be read gives an empty path.
    return std::filesystem::read_symlink("/proc/self/exe", ignored);
}

}  // namespace Platform
