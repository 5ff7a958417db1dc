#include "tools/vr08-import/system/Interruption.h"

#include <mutex>

#include <windows.h>

namespace ReferenceHost {
namespace {

std::mutex gListening;
Interruption* gOwner = nullptr;

// The statuses a shell would report for the signals that stand for them.
constexpr int kInterruptStatus = 128 + 2;  // SIGINT
constexpr int kHangUpStatus = 128 + 1;     // SIGHUP

// The system runs it on a thread of its own. After a close, logoff or
// shutdown event it ends the process itself once the handler returns, or
// after a few seconds: the files go first, well within them.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    int status = 0;
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            status = kInterruptStatus;
            break;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            status = kHangUpStatus;
            break;
        default:
            return FALSE;
    }
    Interruption* owner = nullptr;
    {
        const std::lock_guard<std::mutex> hold(gListening);
        owner = gOwner;
    }
    if (!owner) return FALSE;
    owner->Happened(status);
}

}  // namespace

// Ctrl-C that the program was started to ignore never reaches the handler.
class Interruption::Listener {
public:
    explicit Listener(Interruption& owner) {
        const std::lock_guard<std::mutex> hold(gListening);
        gOwner = &owner;
        SetConsoleCtrlHandler(&OnConsoleEvent, TRUE);
    }
    ~Listener() {
        SetConsoleCtrlHandler(&OnConsoleEvent, FALSE);
        const std::lock_guard<std::mutex> hold(gListening);
        gOwner = nullptr;
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
};

Interruption::Interruption(std::function<void()> lastWords)
    : lastWords_(std::move(lastWords)), listener_(std::make_unique<Listener>(*this)) {}

Interruption::~Interruption() = default;

// Not ExitProcess: the main thread, stopped anywhere, may hold locks that
// the libraries' detach code would wait for.
void EndProcess(int status) {
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
    for (;;) Sleep(INFINITE);
}

}  // namespace ReferenceHost
