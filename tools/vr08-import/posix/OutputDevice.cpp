/*
 * Sends text to standard output or standard error with plain write calls, holding no buffer, and
 * asks the system what those two descriptors lead to. The descriptors are borrowed: nothing here
 * opens or closes them.
 */
#include "tools/vr08-import/OutputDevice.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Import {
namespace {

class DescriptorDevice final : public OutputDevice {
public:
    explicit DescriptorDevice(int descriptor)
        : descriptor_(descriptor), terminal_(isatty(descriptor) == 1) {}

    bool Write(std::string_view text, std::string& error) override {
        // One write may take only part of the text: if 4 of 10 bytes go, the next turn offers the
        // remaining 6.
        while (!text.empty()) {
            const ssize_t written = ::write(descriptor_, text.data(), text.size());
            if (written < 0) {
                // A signal arrived before any byte was taken, so the same piece is offered again.
                if (errno == EINTR) continue;
                error = std::generic_category().message(errno);
                return false;
            }
            text.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }

    bool IsTerminal() const override { return terminal_; }

private:
    int descriptor_;
    bool terminal_;
};

}  // namespace

std::unique_ptr<OutputDevice> OpenStandardDevice(StandardStream stream) {
    return std::make_unique<DescriptorDevice>(stream == StandardStream::Output ? STDOUT_FILENO
                                                                               : STDERR_FILENO);
}

// A device such as /dev/null is shared by everyone and keeps nothing in order.
bool StandardStreamsShareDestination() {
    struct stat output {};
    struct stat error {};
    if (fstat(STDOUT_FILENO, &output) != 0 || fstat(STDERR_FILENO, &error) != 0) return false;
    if (output.st_dev != error.st_dev || output.st_ino != error.st_ino) return false;
    // Equal device and inode settle it for files and pipes; a character device counts only when it
    // is a terminal.
    return !S_ISCHR(output.st_mode) || isatty(STDOUT_FILENO) == 1;
}

int TerminalColumns() {
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}

}  // namespace Import
