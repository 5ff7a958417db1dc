#include <string>
#include <vector>

#include "platform/Utf8.h"
#include "tools/vr08-import/command/Program.h"

// The wide entry point sees arguments as typed, whatever the ANSI code page;
// the rest of the program speaks UTF-8.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(Platform::ToUtf8(argv[i]));
    return ReferenceHost::RunProgram(std::move(arguments));
}
