#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "platform/AnsiText.h"
#include "tools/vr08-import/System.h"

namespace Import {

void PrepareStandardStreams() {}

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

std::optional<std::string> ReadInputLine() {
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::filesystem::path DefaultSettingsPath() {
    std::filesystem::path folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        folder = config;
    else if (const char* home = std::getenv("HOME"); home && *home)
        folder = std::filesystem::path(home) / ".config";
    else
        folder = ".";
    return folder / "vr08" / "vr08-import.conf";
}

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

}  // namespace Import
