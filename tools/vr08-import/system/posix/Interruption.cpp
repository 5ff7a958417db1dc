#include "tools/vr08-import/system/Interruption.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

namespace ReferenceHost {

// The signals are blocked on the main thread, before any other thread
// exists, and taken by one thread of our own with sigwait: it may then write
// and remove files freely, which a signal handler may not.
class Interruption::Listener {
public:
    explicit Listener(Interruption& owner) {
        sigemptyset(&signals_);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
            struct sigaction current {};
            if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
                continue;
            sigaddset(&signals_, signal);
            if (wake_ == 0) wake_ = signal;
        }
        if (wake_ == 0) return;
        pthread_sigmask(SIG_BLOCK, &signals_, &before_);
        thread_ = std::thread([this, &owner] {
            int signal = 0;
            while (sigwait(&signals_, &signal) == 0) {
                if (stopping_) return;
                owner.Happened(128 + signal);
            }
        });
    }

    ~Listener() {
        if (wake_ == 0) return;
        stopping_ = true;
        pthread_kill(thread_.native_handle(), wake_);
        thread_.join();
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }

    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    sigset_t signals_{};
    sigset_t before_{};
    int wake_ = 0;  // a signal listened for, which also ends the listening
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

Interruption::Interruption(std::function<void()> lastWords)
    : lastWords_(std::move(lastWords)), listener_(std::make_unique<Listener>(*this)) {}

Interruption::~Interruption() = default;

void EndProcess(int status) { _exit(status); }

}  // namespace ReferenceHost
