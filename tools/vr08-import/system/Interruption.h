#pragma once
// Ctrl-C and SIGTERM on Linux, Ctrl-C and Ctrl-Break on Windows, end the
// program at once, on the thread that hears them and whatever the main
// thread is doing (the module may be reading a large file, or waiting for
// one): what the standard streams hold is written out (standard output ends
// at a whole record), a partial output file and temporary files are removed, "vr08-import:
// interrupted" is said and the status is 130. A signal that was ignored when
// the program started (a job started in the background) stays ignored.

#include <filesystem>
#include <functional>
#include <memory>

namespace ReferenceHost {

class Interruption {
public:
    // Listens from now on until destroyed. When one comes, `lastWords` runs
    // on the listening thread, after the partial output file is gone, and
    // the process ends with `status`.
    Interruption(std::function<void()> lastWords, int status);
    ~Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

    // A file or folder of the program's own that an interruption removes (a
    // partial output file, a temporary copy), until kept again.
    static void RemoveOnInterruption(const std::filesystem::path& path);
    static void KeepOnInterruption(const std::filesystem::path& path);

    // What the platform's listener runs when it hears one.
    [[noreturn]] void Happened();

private:
    class Listener;

    std::function<void()> lastWords_;
    int status_;
    std::unique_ptr<Listener> listener_;
};

// Ends the process at once with `status`: no destructor runs, nothing more is
// written, on any thread.
[[noreturn]] void EndProcess(int status);

}  // namespace ReferenceHost
