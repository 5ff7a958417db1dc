#pragma once
// The program proper, which the platform's entry point calls.

#include <string>
#include <vector>

namespace ReferenceHost {

// Given its arguments in UTF-8 (without the program name); its exit status.
int RunProgram(const std::vector<std::string>& arguments);

}  // namespace ReferenceHost
