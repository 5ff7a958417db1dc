#pragma once
// The manual page, vr08-import.1, made from the option table and the usage
// texts that --help is made from; the build writes it with --man.

#include <string>

namespace ReferenceHost {

// The page in roff, for man's macros.
std::string ManPage();

}  // namespace ReferenceHost
