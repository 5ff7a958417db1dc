#include <string>
#include <vector>

#include "tools/vr08-import/command/Program.h"

// Arguments arrive as the bytes the shell gave, taken to be UTF-8.
int main(int argc, char** argv) {
    return ReferenceHost::RunProgram(
        std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
