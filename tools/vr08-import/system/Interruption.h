#pragma once
// SIGINT (Ctrl-C), SIGTERM, SIGHUP (the terminal closed) and SIGQUIT on
// Linux; Ctrl-C, Ctrl-Break, the console window closed, logging off and
// shutting down on Windows: each ends the program at once, on the thread that
// hears it and whatever the main thread is doing (the module may be reading a
// large file, or waiting for one). What the standard streams hold is written
// out (standard output ends at a whole record), a partial output file and
// temporary files are removed, "vr08-import: interrupted" is said, and the
// status is 128 + the signal's number, as shells report it: 130 for SIGINT,
// and on Windows for Ctrl-C and Ctrl-Break; 129, SIGHUP's, for the console
// closed, logging off and shutting down. A signal that was ignored when the
// program started (a job started in the background) stays ignored.

#include <filesystem>
#include <functional>
#include <memory>

namespace ReferenceHost {

class Interruption {
public:
    // Listens from now on until destroyed. When one comes, `lastWords` runs
    // on the listening thread, after the partial output file is gone, and
    // the process ends.
    explicit Interruption(std::function<void()> lastWords);
    ~Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

    // A file or folder of the program's own that an interruption removes (a
    // partial output file, a temporary copy), until kept again.
    static void RemoveOnInterruption(const std::filesystem::path& path);
    static void KeepOnInterruption(const std::filesystem::path& path);

    // What the platform's listener runs when it hears one: the process ends
    // with `status`.
    [[noreturn]] void Happened(int status);

private:
    class Listener;

    std::function<void()> lastWords_;
    std::unique_ptr<Listener> listener_;
};

// Ends the process at once with `status`: no destructor runs, nothing more is
// written, on any thread.
[[noreturn]] void EndProcess(int status);

}  // namespace ReferenceHost
