#pragma once
// A file's name as the file system stores it, where the system shows it
// otherwise: Wine shows each byte of a Linux name that is not UTF-8 (a name
// written in CP1251) as U+FFFD, so that the name no longer says which file it
// is.

#include <optional>
#include <string>

namespace ReferenceHost {

// The stored bytes of the last part of `path` (as the program holds paths)
// where the system shows that part with U+FFFD in it and can say what it
// holds (Wine); none elsewhere, and on Linux, where the program holds the
// bytes themselves.
std::optional<std::string> StoredName(const std::string& path);

}  // namespace ReferenceHost
