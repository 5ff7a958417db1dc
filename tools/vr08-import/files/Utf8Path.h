#pragma once
// A path as the program prints it: UTF-8 always, whatever bytes the system
// holds the name in.

#include <string>
#include <string_view>

namespace ReferenceHost {

// `path` as the program holds it (the system's bytes on Linux, UTF-8 on
// Windows). Each part between '/' that is not UTF-8 (a name written in
// CP1251, say) is read in the code page the files are read in: a single-byte
// code page gives every byte its own character, so names that differ stay
// different.
std::string Utf8Path(std::string_view path);

}  // namespace ReferenceHost
