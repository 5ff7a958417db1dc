#include "tools/vr08-import/system/OutputDevice.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace ReferenceHost {
namespace {

class DescriptorDevice final : public OutputDevice {
public:
    // Closes `descriptor` at the end when it `owns` it.
    explicit DescriptorDevice(int descriptor, bool owns = false)
        : descriptor_(descriptor), terminal_(isatty(descriptor) == 1), owns_(owns) {}
    ~DescriptorDevice() override {
        // A destructor has no way to report a failed close, so a caller that needs to know calls
        // Close first.
        std::string ignored;
        (void)DescriptorDevice::Close(ignored);
    }
    // A copy would close the same descriptor number a second time.
    DescriptorDevice(const DescriptorDevice&) = delete;
    DescriptorDevice& operator=(const DescriptorDevice&) = delete;

    bool Write(std::string_view text, std::string& error) override {
        while (!text.empty()) {
            // May take fewer bytes than offered: with 3 of 8 written, the loop goes on with the
            // last 5.
            const ssize_t written = ::write(descriptor_, text.data(), text.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                error = std::generic_category().message(errno);
                return false;
            }
            text.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }

    bool IsTerminal() const override { return terminal_; }

    bool Close(std::string& error) override {
        if (!owns_) return true;
        // Cleared before closing, so a later call, the destructor's included, does not close a
        // number the system may have given out again.
        owns_ = false;
        // Whatever close says, the descriptor is gone: it is never retried.
        if (::close(descriptor_) == 0) return true;
        error = std::generic_category().message(errno);
        return false;
    }

private:
    int descriptor_;
    bool terminal_;
    bool owns_;
};

}  // namespace

std::unique_ptr<OutputDevice> OpenStandardDevice(StandardStream stream) {
    return std::make_unique<DescriptorDevice>(stream == StandardStream::Output ? STDOUT_FILENO
                                                                               : STDERR_FILENO);
}

std::unique_ptr<OutputDevice> CreateNewFile(const std::filesystem::path& path, std::string& error) {
    // O_EXCL alone already refuses a link of that name; O_NOFOLLOW says so.
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        error = std::generic_category().message(errno);
        return nullptr;
    }
    // The mark of a run still writing it, which the system takes away when
    // the run ends in any way; a file system without such locks just lacks
    // the mark.
    (void)::flock(descriptor, LOCK_EX | LOCK_NB);
    return std::make_unique<DescriptorDevice>(descriptor, true);
}

bool HeldByAnotherRun(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return errno != ENOENT;
    const bool held = ::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    (void)::close(descriptor);
    return held;
}

bool LeadsToDevice(const std::filesystem::path& path) {
    struct stat status {};
    // A path that cannot be examined gives false.
    return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
           !S_ISDIR(status.st_mode);
}

// A FIFO waits here for its reader, as it does for any program that writes to
// it; an interruption still ends the wait.
std::unique_ptr<OutputDevice> OpenDevice(const std::filesystem::path& path, std::string& error) {
    // O_NOCTTY keeps a terminal opened here from becoming the program's controlling terminal.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        error = std::generic_category().message(errno);
        return nullptr;
    }
    return std::make_unique<DescriptorDevice>(descriptor, true);
}

// A device such as /dev/null is shared by everyone and keeps nothing in order.
bool StandardStreamsShareDestination() {
    struct stat output {};
    struct stat error {};
    if (fstat(STDOUT_FILENO, &output) != 0 || fstat(STDERR_FILENO, &error) != 0) return false;
    if (output.st_dev != error.st_dev || output.st_ino != error.st_ino) return false;
    // With both streams on one log file this is true, on /dev/null false, on one terminal true.
    return !S_ISCHR(output.st_mode) || isatty(STDOUT_FILENO) == 1;
}

int TerminalColumns() {
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}

}  // namespace ReferenceHost
