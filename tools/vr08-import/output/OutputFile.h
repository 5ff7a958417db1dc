#pragma once
// Records for a file the user names (--output): written into a new file
// beside it and renamed over it only when the import has ended, so that an
// interrupted or failed run leaves no half file under its name and an older
// file of that name stays whole meanwhile. A file its owner made read-only,
// and a link that cannot be followed, are refused. A symbolic link stays: the file it
// leads to is the one replaced, and an existing file keeps its permissions.
// A device or FIFO (/dev/null, a named pipe, NUL) is written to directly.

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/vr08-import/output/OutputChannel.h"

namespace ReferenceHost {

// The output file cannot be made or written; the message names it and why.
class OutputFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OutputFile {
public:
    // Makes the file beside `path`, or opens the device it names. Throws
    // OutputFileError when `path` is a folder or nothing can be made beside
    // it or the device does not open.
    explicit OutputFile(std::filesystem::path path);
    // Removes the file beside unless it was put in place.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::ostream& Stream() { return stream_; }
    // Puts what was written in place under the file's own name. Throws
    // OutputFileError when a write, the closing or the renaming failed.
    void Commit();
    // Why the stream failed, once it has: names the file and the reason.
    std::string Failure() const;
    // Whether a file stood under the name before this run, which a run that
    // imported nothing leaves as it was (Discard).
    bool Replaces() const noexcept { return existed_; }
    // Ends without putting anything in place: the file beside goes.
    void Discard();
    // Files beside of the names this run would have taken that no run is
    // writing: left by runs that were killed.
    const std::vector<std::filesystem::path>& Leftovers() const noexcept { return leftovers_; }

    // The name of the file beside `path` for attempt `attempt` (0, 1, ...).
    static std::filesystem::path PartialPath(const std::filesystem::path& path, int attempt);

private:
    void OpenDirect();
    void OpenBeside();

    std::filesystem::path path_;     // as the user named it
    std::filesystem::path target_;   // where its links lead: the file replaced
    std::filesystem::path partial_;  // empty when the device is written directly
    std::optional<std::filesystem::perms> permissions_;
    bool existed_ = false;
    std::vector<std::filesystem::path> leftovers_;
    std::unique_ptr<OutputChannel> channel_;
    std::ostream stream_;
    bool committed_ = false;
};

}  // namespace ReferenceHost
