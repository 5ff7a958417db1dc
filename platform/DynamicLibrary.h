#pragma once
// Loading a module at run time by its path, as a host loads a plugin: the
// library stays mapped while its owner lives and is unloaded exactly once.

#include <filesystem>
#include <string>

#include "platform/UniqueHandle.h"

namespace Platform {

// The system's handle of a loaded library (an HMODULE on Windows).
using LibraryHandle = void*;

void UnloadLibrary(LibraryHandle library) noexcept;

using UniqueLibrary = UniqueHandle<LibraryHandle, &UnloadLibrary>;

// The library at `path`, or an empty owner with the system's reason in
// `error` (UTF-8).
UniqueLibrary LoadLibraryAt(const std::filesystem::path& path, std::string& error);

#ifndef _WIN32
// A system library by its soname ("libz.so.1"), found where the dynamic
// loader finds a program's own libraries; or an empty owner with the reason
// in `error`. The Windows build links the libraries it would load so.
UniqueLibrary LoadSystemLibrary(const char* soname, std::string& error);
#endif

// The address of the exported `name`, or null with the reason in `error`.
void* FindExport(const UniqueLibrary& library, const char* name, std::string& error);

// The file of the running program.
std::filesystem::path ExecutablePath();

}  // namespace Platform
