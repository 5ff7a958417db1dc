#pragma once
// What the program needs from the operating system beyond the platform
// layer: its console, its settings folder, and the thread's code page.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Config.h"

namespace ReferenceHost {

// Outputs carry exactly the bytes written ("\n" stays "\n"), and a console
// shows UTF-8.
void PrepareStandardStreams();

bool IsTerminal(std::FILE* stream);

// One line typed by the user, UTF-8, without its line end; none at the end of
// input.
std::optional<std::string> ReadInputLine();

// $XDG_CONFIG_HOME/vr08/vr08-import.conf (else ~/.config/...) on Linux,
// %APPDATA%\VR08\vr08-import.conf on Windows; none when the environment
// names no such folder.
std::optional<std::filesystem::path> DefaultSettingsPath();
const char* DefaultSettingsPathHelp();
// Why there is no default settings file, when there is none.
extern const char* const kNoSettingsFolder;

// The ANSI code pages the module reads on every build.
bool IsSupportedCodePage(unsigned codePage);
// Makes the module read files in `codePage` from now on; false with the reason
// in `error` when the system will not.
bool UseCodePage(unsigned codePage, std::string& error);

// A path as the program holds it (the system's bytes on Linux, UTF-8 on
// Windows) in the wide form the module takes, and back: on Linux a name that
// is not UTF-8 keeps its bytes, as Platform::WidePathOf holds them; on
// Windows a path of MAX_PATH characters or more goes in its \\?\ form, which
// the file functions take at any length.
std::wstring ToModulePath(const std::string& path);
std::string FromModulePath(const wchar_t* path);

// The Windows shell hands wildcards over as typed; other shells expand them.
inline constexpr bool kProgramExpandsWildcards = VR08_WINDOWS;

}  // namespace ReferenceHost
