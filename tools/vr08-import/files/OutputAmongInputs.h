#pragma once
// Records are never written over a file of the run (one being imported, the
// settings file, the column map, the module, the program): the output the
// user names is looked for among them before anything is read.

#include <optional>
#include <string>
#include <vector>

namespace ReferenceHost {

// The first of `inputs` that `output` names however it is spelled (another
// spelling, a link, a hard link to the same file), all as the program holds
// paths; none when it names none of them. Where the output is no file yet,
// an input of the same absolute path, which the module would fail to open,
// still counts: the output would come into being under its name.
std::optional<std::string> InputNamedBy(const std::string& output,
                                        const std::vector<std::string>& inputs);
// Whether `output` names the file at `path` by the same rules.
bool NamesSameFile(const std::string& output, const std::string& path);

}  // namespace ReferenceHost
