#pragma once
// What stands behind standard output and standard error: a file, a pipe or a
// terminal. Text arrives as UTF-8 in whole characters; a Windows console gets
// it as UTF-16 through the console's own API, anything else as the bytes.

#include <memory>
#include <string>
#include <string_view>

namespace Import {

class OutputDevice {
public:
    virtual ~OutputDevice() = default;
    // Writes all of `text`; false with the system's reason in `error` when it
    // could not.
    virtual bool Write(std::string_view text, std::string& error) = 0;
    // A terminal shows each line as it comes; a file or pipe can wait.
    virtual bool IsTerminal() const = 0;
};

enum class StandardStream { Output, Error };

std::unique_ptr<OutputDevice> OpenStandardDevice(StandardStream stream);

// Whether standard output and standard error end in one place (a terminal,
// one file or pipe), where the order of their lines shows.
bool StandardStreamsShareDestination();

// The width of the terminal behind standard error, in columns; none when it
// is no terminal or will not say.
int TerminalColumns();

}  // namespace Import
