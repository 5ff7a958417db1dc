/*
 * Counts the module's host calls and Releases on two separate counters and throws at the chosen
 * count. failedCall is set before the throw and stays set, and from then on it lets the two
 * AfterFault flags fail later calls or Releases. HostError keeps its own tally of objects made and
 * ended, which can still be read once the exception is gone.
 */
#include "Injection.h"

int HostError::made = 0;
int HostError::ended = 0;
int HostError::endedTwice = 0;

constinit Injection gInjection;

HostError::HostError(int value) : alive_(kAlive), value_(value) { ++made; }

HostError::HostError(const HostError& other) : alive_(kAlive), value_(other.value_) { ++made; }

HostError::~HostError() {
    if (alive_ != kAlive) ++endedTwice;
    alive_ = 0;
    ++ended;
}

const char* NameOf(ThrownKind kind) {
    switch (kind) {
        case ThrownKind::Class:
            return "class";
        case ThrownKind::Struct:
            return "struct";
        case ThrownKind::Int:
            return "int";
        case ThrownKind::Rethrown:
            return "rethrown class";
        default:
            return "nothing";
    }
}

int ThrownValue(int call) { return 1000 + call; }

void Injection::Call(const char* operation) {
    ++calls;
    // The count is already at least 1 here, so a failAt of 0 matches no call.
    if (calls != failAt && !(callsFailAfterFault && failedCall)) return;
    failedCall = operation;
    Throw(ThrownValue(calls));
}

void Injection::Release() {
    ++releases;
    if (releases != releaseFailAt && !(releasesFailAfterFault && failedCall)) return;
    failedCall = "Release";
    if (releaseFault) return releaseFault();
    Throw(ThrownValue(releases));
}

void Injection::Throw(int value) {
    switch (kind) {
        case ThrownKind::Class:
            throw HostError(value);
        case ThrownKind::Struct:
            throw HostFault{value, 0.5};
        case ThrownKind::Int:
            throw value;
        case ThrownKind::Rethrown:
            try {
                throw HostError(value);
            } catch (const HostError&) {
                throw;
            }
        default:
            break;
    }
}
