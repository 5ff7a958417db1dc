#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "platform/AnsiText.h"
#include "platform/Utf8.h"
#include "tools/vr08-import/system/System.h"

namespace ReferenceHost {

// A reader that goes away (`| head`) is a failed write, said and ended as any
// other, not a signal that ends the program before its messages are out.
void PrepareStandardStreams() { (void)std::signal(SIGPIPE, SIG_IGN); }

std::wstring ToModulePath(const std::string& path) { return Platform::WidePathOf(path); }

std::string FromModulePath(const wchar_t* path) {
    if (!path) return {};
    return Platform::BytePathOf(path).value_or(Platform::ToUtf8(path));
}

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

std::optional<std::string> ReadInputLine() {
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules say;
// without HOME either there is no folder of the user's to fall back on.
std::optional<std::filesystem::path> DefaultSettingsPath() {
    std::filesystem::path folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        folder = config;
    else if (const char* home = std::getenv("HOME"); home && *home)
        folder = std::filesystem::path(home) / ".config";
    else
        return std::nullopt;
    return folder / "vr08" / "vr08-import.conf";
}

const char* const kNoSettingsFolder = "neither XDG_CONFIG_HOME nor HOME is set";

const char* DefaultSettingsPathHelp() {
    return "$XDG_CONFIG_HOME/vr08/vr08-import.conf (default ~/.config/vr08/...)";
}

// The module's own documented means: it reads the variable whenever it
// starts a file.
bool UseCodePage(unsigned codePage, std::string& error) {
    // The program runs no other thread that could read the environment now.
    // NOLINTNEXTLINE(concurrency-mt-unsafe)
    if (setenv(Platform::kCodePageVariable, std::to_string(codePage).c_str(), 1) != 0) {
        error = "cannot set " + std::string(Platform::kCodePageVariable);
        return false;
    }
    return true;
}

}  // namespace ReferenceHost
