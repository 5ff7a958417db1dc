#include "tools/vr08-import/system/Interruption.h"

#include <mutex>

#include <windows.h>

namespace ReferenceHost {
namespace {

std::mutex gListening;
Interruption* gOwner = nullptr;

// The system runs it on a thread of its own. Closing the console and logging
// off are left to the system's default.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    Interruption* owner = nullptr;
    {
        const std::lock_guard<std::mutex> hold(gListening);
        owner = gOwner;
    }
    if (!owner) return FALSE;
    owner->Happened();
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

Interruption::Interruption(std::function<void()> lastWords, int status)
    : lastWords_(std::move(lastWords)),
      status_(status),
      listener_(std::make_unique<Listener>(*this)) {}

Interruption::~Interruption() = default;

// Not ExitProcess: the main thread, stopped anywhere, may hold locks that
// the libraries' detach code would wait for.
void EndProcess(int status) {
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
    for (;;) Sleep(INFINITE);
}

}  // namespace ReferenceHost
