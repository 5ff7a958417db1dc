#pragma once
// A small file read whole, in a way that never stands in the way of its
// replacement: on Windows another run may rename a new file over it while it
// is open here.

#include <filesystem>
#include <string>

namespace ReferenceHost {

enum class WholeFile { Read, Missing, Failed };

// The bytes of the file at `path` into `bytes`; Failed with the system's
// reason in `error`. Never waits: a FIFO with no writer reads as empty.
WholeFile ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string& error);

}  // namespace ReferenceHost
