#pragma once
// --help, made from the option table and the usage texts.

#include <string>
#include <string_view>

namespace ReferenceHost {

// The program's help, or a command's ("settings").
std::string HelpText(std::string_view command);

}  // namespace ReferenceHost
