#pragma once
// Exceptions between the module and code built by another compiler.
//
// The Windows module is built by GCC and called by hosts built by MSVC, whose
// C++ exceptions are a different kind of structured exception. Two wrappers
// carry them across, and they are the only places that know:
//
// - CallOut(call) runs a call into the other side (an operation of a host
//   object). An MSVC C++ exception thrown there, and the unwind of a
//   structured exception that a handler of the host's above took, come out
//   as a ForeignException, an ordinary C++ exception here, so that the
//   module's frames unwind as for any of its own failures.
// - ServeCaller(body) runs an operation the other side called. Whatever
//   leaves `body` goes to the caller as an MSVC C++ exception: a host's own
//   exception as it was thrown, the module's as the MSVC type a host names
//   (std::bad_alloc, ATL::CAtlException, boost::bad_lexical_cast,
//   std::exception), and what a ForeignException carried as it came.
//
// Where no other compiler's exceptions exist (Linux, and any build without
// the bridge) both are plain calls.

#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "platform/Config.h"

namespace Platform {

#if VR08_MSVC_EXCEPTION_BRIDGE

namespace Detail {

// A structured exception's record as the system passed it, to be raised or
// unwound with again; laid out as EXCEPTION_RECORD's fields are.
struct RaisedRecord {
    unsigned long code = 0;
    unsigned long flags = 0;
    void* address = nullptr;
    unsigned long count = 0;
    std::uintptr_t parameters[15] = {};
};

// What the handler of the guarded frame fills in when it stops an exception
// there. Trivially destructible: it may be dropped on any path.
struct CapturedException {
    enum class Kind {
        // An MSVC C++ exception whose object lived in the frames the module
        // unwinds: `object` is a copy of it, in memory from malloc aligned
        // to 64, and the original has been destroyed.
        Object,
        // An MSVC C++ exception whose object a catch outside the module
        // keeps (a host's `throw;`): `record`, raised again as it came once
        // the module's frames are unwound, and the host's runtime finds
        // its object where it left it.
        AsItCame,
        // A structured exception that a host's handler above the module
        // took: its unwind, stopped at the guarded frame, goes on from the
        // operation's boundary to `targetFrame` and `targetIp`.
        Unwind,
    } kind = Kind::Object;
    void* object = nullptr;
    const void* throwInfo = nullptr;
    RaisedRecord record;
    void* targetFrame = nullptr;
    void* targetIp = nullptr;
    std::uintptr_t returnValue = 0;
};

}  // namespace Detail

// An exception of a host's runtime on its way through our frames (see
// Detail::CapturedException): an ordinary C++ exception here, so that the
// module's frames unwind as for any of its own failures.
// Destroys and frees a copied object unless it was taken to be thrown on;
// the image that threw must still be loaded then.
class ForeignException : public std::exception {
public:
    explicit ForeignException(const Detail::CapturedException& captured) noexcept
        : captured_(captured) {}
    ForeignException(ForeignException&& other) noexcept
        : captured_(std::exchange(other.captured_, {})),
          text_(std::exchange(other.text_, nullptr)) {}
    ForeignException(const ForeignException&) = delete;
    ForeignException& operator=(const ForeignException&) = delete;
    ~ForeignException() override;

    // The what() of a copied std::exception, else its type's decorated
    // name, else a fixed text. Asked for only here, never while an
    // exception is on its way: a host's what() may throw, and it runs
    // under a guard of its own then.
    const char* what() const noexcept override;

    // Gives up what was captured (a copied object becomes the caller's).
    Detail::CapturedException Take() noexcept { return std::exchange(captured_, {}); }

private:
    Detail::CapturedException captured_;
    mutable char* text_ = nullptr;  // from malloc, made by what()
};

namespace Detail {

// One call made through the guarded frame; `invoke` runs the call.
struct GuardedCall {
    void (*invoke)(GuardedCall* self);
    // Set for a call that no exception may leave (a destructor): an MSVC C++
    // exception that tries ends the process, as C++ ends it when a
    // destructor throws during unwinding.
    bool terminates = false;
    CapturedException captured;
};

// Runs `call->invoke(call)` in a frame whose handler captures MSVC C++
// exceptions; true when one was captured and the call did not complete.
extern "C" bool VR08_CallGuarded(GuardedCall* call);

[[noreturn]] void ThrowCaptured(const CapturedException& captured);

// What to raise towards the caller; filled inside a catch block, raised
// after it has ended. Trivially destructible, so leaving the frame by an
// MSVC exception skips nothing.
struct PendingThrow {
    enum class Kind { Foreign, BadAlloc, HResult, BadLexicalCast, BadCast, Exception } kind;
    CapturedException foreign;  // Foreign: what goes on as it came
    long status;                // HResult
    const void* source;         // BadLexicalCast: MSVC type_infos
    const void* target;
    char text[232];
};

// Describes the exception now being handled.
void DescribeCurrentException(PendingThrow& pending) noexcept;
// Raises `pending` as an MSVC C++ exception; its object lives in this call's
// own frame, which stays in place until the caller's catch has ended.
[[noreturn]] void RaiseTowardsCaller(const PendingThrow& pending);

}  // namespace Detail

// Runs `call`, a call into the other side; see the top of this file. The
// code inside `call` may own nothing with a destructor: the module calls
// this only from its guarded views, and guarded/GuardedCall.h says why.
template <class Call>
decltype(auto) CallOut(Call&& call) {
    using Result = std::invoke_result_t<Call&>;
    using Stored = std::conditional_t<std::is_void_v<Result>, char, Result>;
    struct Frame : Detail::GuardedCall {
        std::remove_reference_t<Call>* call;
        Stored result{};
    };
    Frame frame;
    frame.invoke = [](Detail::GuardedCall* base) {
        Frame& self = static_cast<Frame&>(*base);
        if constexpr (std::is_void_v<Result>)
            (*self.call)();
        else
            self.result = (*self.call)();
    };
    frame.call = &call;
    if (Detail::VR08_CallGuarded(&frame)) Detail::ThrowCaptured(frame.captured);
    if constexpr (!std::is_void_v<Result>) return static_cast<Result>(std::move(frame.result));
}

template <class Body>
decltype(auto) ServeCaller(Body&& body) {
    Detail::PendingThrow pending;
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        Detail::DescribeCurrentException(pending);
    }
    // Raised only now: an MSVC exception leaving a catch block would leave
    // the C++ runtime believing that exception still being handled.
    Detail::RaiseTowardsCaller(pending);
}

#else

// Never thrown where no other compiler's exceptions exist.
class ForeignException : public std::exception {};

template <class Call>
decltype(auto) CallOut(Call&& call) {
    return std::forward<Call>(call)();
}

template <class Body>
decltype(auto) ServeCaller(Body&& body) {
    return std::forward<Body>(body)();
}

#endif

}  // namespace Platform
