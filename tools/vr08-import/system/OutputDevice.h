#pragma once
// What stands behind standard output and standard error: a file, a pipe or a
// terminal. Text arrives as UTF-8 in whole characters; a Windows console gets
// it as UTF-16 through the console's own API, anything else as the bytes.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace ReferenceHost {

class OutputDevice {
public:
    virtual ~OutputDevice() = default;
    // Writes all of `text`; false with the system's reason in `error` when it
    // could not.
    virtual bool Write(std::string_view text, std::string& error) = 0;
    // A terminal shows each line as it comes; a file or pipe can wait.
    virtual bool IsTerminal() const = 0;
    // Lets go of a file the program opened itself, whose closing may be the
    // last word on what reached it; the standard streams stay open.
    virtual bool Close(std::string& /*error*/) { return true; }
};

enum class StandardStream { Output, Error };

std::unique_ptr<OutputDevice> OpenStandardDevice(StandardStream stream);

// A new file at `path`, opened for this program alone: none, with the
// system's reason in `error`, where a file of that name exists or none can be
// made. It may be removed while open. While it is open, another run can
// tell that it is being written (HeldByAnotherRun).
std::unique_ptr<OutputDevice> CreateNewFile(const std::filesystem::path& path, std::string& error);

// Whether the file at `path` is open in a file made by CreateNewFile of a run
// still going; false for one that its run left behind when it was killed.
bool HeldByAnotherRun(const std::filesystem::path& path);

// Whether `path` leads to neither a file nor a folder but to what takes
// writes as they come: a device or a FIFO (/dev/null, /dev/stdout, a named
// pipe; NUL, CON). Looked at, not opened.
bool LeadsToDevice(const std::filesystem::path& path);

// Such a device opened for writing as it is: nothing is made, nothing is cut
// short. None, with the system's reason in `error`, when it will not open.
std::unique_ptr<OutputDevice> OpenDevice(const std::filesystem::path& path, std::string& error);

// Whether standard output and standard error end in one place (a terminal,
// one file or pipe), where the order of their lines shows.
bool StandardStreamsShareDestination();

// The width of the terminal behind standard error, in columns; none when it
// is no terminal or will not say.
int TerminalColumns();

}  // namespace ReferenceHost
