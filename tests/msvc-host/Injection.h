#pragma once
// The host's own exceptions, and the counter that throws one of them at the
// k-th host call the module makes.

#include "Runtime.h"

// A class with a copy constructor and a destructor: every object made and
// ended is counted, and an end of an object already ended is caught.
class HostError {
public:
    explicit HostError(int value);
    HostError(const HostError& other);
    ~HostError();
    HostError& operator=(const HostError&) = delete;

    int Value() const { return value_; }
    bool IsAlive() const { return alive_ == kAlive; }

    static int made;
    static int ended;
    static int endedTwice;

private:
    static constexpr int kAlive = 0x11FE;
    int alive_;
    int value_;
};

// A plain struct, copied by its bytes.
struct HostFault {
    int code;
    double detail;
};

// Rethrown: the class, thrown and caught inside the host and thrown on by
// `throw;`, which hands the same object on.
enum class ThrownKind { None, Class, Struct, Int, Rethrown };
const char* NameOf(ThrownKind kind);

// What a case expects the host's catch to receive, derived from the call
// number so that no two cases throw the same value.
int ThrownValue(int call);

struct Injection {
    int calls = 0;          // host calls the module made so far (AddRef and Release aside)
    int failAt = 0;         // the call that throws; 0 for none
    int releases = 0;       // Releases of the factory and converters so far
    int releaseFailAt = 0;  // the Release that throws; 0 for none
    // Every Release throws once a call or Release has thrown: the clean-up
    // after the first fault meets nothing but faulty Releases.
    bool releasesFailAfterFault = false;
    // Every call throws once a Release has thrown.
    bool callsFailAfterFault = false;
    // Run in place of the throw at releaseFailAt when set: a structured
    // exception from a Release.
    void (*releaseFault)() = nullptr;
    ThrownKind kind = ThrownKind::None;
    const char* failedCall = nullptr;  // the operation that threw

    // Counts a call to `operation`, throwing when it is the chosen one.
    void Call(const char* operation);
    // Counts a Release that has given its reference back, throwing when it
    // is the chosen one: a faulty host's Release.
    void Release();

private:
    void Throw(int value);
};

extern Injection gInjection;
