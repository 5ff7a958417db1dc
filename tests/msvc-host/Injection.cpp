/*
 * Throws a chosen kind of exception out of a chosen host call and counts the lives of HostError
 * objects. Call numbers the calls, and the thrown value is derived from that number, so the
 * catching side can compute it again.
 */
#include "Injection.h"

int HostError::made = 0;
int HostError::ended = 0;
int HostError::endedTwice = 0;

constinit Injection gInjection;

HostError::HostError(int value) : alive_(kAlive), value_(value) { ++made; }

HostError::HostError(const HostError& other) : alive_(kAlive), value_(other.value_) { ++made; }

HostError::~HostError() {
    // The destructor clears the mark, so a second end of the same object finds 0 here.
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
    // Equality, not "at least": later calls pass, so one arming throws once.
    if (calls != failAt) return;
    failedCall = operation;
    switch (kind) {
        case ThrownKind::Class:
            throw HostError(ThrownValue(calls));
        case ThrownKind::Struct:
            throw HostFault{ThrownValue(calls), 0.5};
        case ThrownKind::Int:
            throw ThrownValue(calls);
        case ThrownKind::Rethrown:
            try {
                throw HostError(ThrownValue(calls));
            } catch (const HostError&) {
                throw;
            }
        // With None the operation is still noted in failedCall, but the call returns normally.
        default:
            break;
    }
}
