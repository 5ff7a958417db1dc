#pragma once
// Exceptions between the module and code built by another compiler.
//
// The Windows module is built by GCC and called by hosts built by MSVC, whose
// C++ exceptions are a different kind of structured exception. Two wrappers
// carry them across, and they are the only places that know:
//
// - CallOut(call) runs a call into the other side (an operation of a host
//   object). An MSVC C++ exception thrown there is copied and comes out as a
//   ForeignException, an ordinary C++ exception here, so that the module's
//   frames unwind as for any of its own failures.
// - ServeCaller(body) runs an operation the other side called. Whatever
//   leaves `body` goes to the caller as an MSVC C++ exception: a host's own
//   exception as it was thrown, the module's as the MSVC type a host names
//   (std::bad_alloc, ATL::CAtlException, boost::bad_lexical_cast,
//   std::exception).
//
// Where no other compiler's exceptions exist (Linux, and any build without
// the bridge) both are plain calls.

#include <exception>
#include <type_traits>
#include <utility>

#include "platform/Config.h"

namespace Platform {

#if VR08_MSVC_EXCEPTION_BRIDGE

// An MSVC C++ exception caught on its way through our frames: a copy of the
// thrown object made with its own copy constructor (in memory aligned to 64
// bytes), the description (ThrowInfo) it was thrown with, and its text,
// taken when it was caught.
// Destroys and frees the copy unless it was taken to be thrown on; the
// image that threw must still be loaded then.
class ForeignException : public std::exception {
public:
    ForeignException(void* object, const void* throwInfo, char* text) noexcept
        : object_(object), throwInfo_(throwInfo), text_(text) {}
    ForeignException(ForeignException&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)),
          throwInfo_(other.throwInfo_),
          text_(std::exchange(other.text_, nullptr)) {}
    ForeignException(const ForeignException&) = delete;
    ForeignException& operator=(const ForeignException&) = delete;
    ~ForeignException() override;

    // The what() of an std::exception, else the type's decorated name.
    const char* what() const noexcept override;

    // Gives up the copy (null once taken) and its description.
    void* TakeObject() noexcept { return std::exchange(object_, nullptr); }
    const void* ThrowInfo() const noexcept { return throwInfo_; }

private:
    void* object_;
    const void* throwInfo_;
    char* text_;  // from malloc; may be null
};

namespace Detail {

// What the handler of the guarded frame fills in when it catches.
struct CapturedException {
    void* object = nullptr;  // the copy, in memory from malloc aligned to 64
    const void* throwInfo = nullptr;
    char* text = nullptr;  // from malloc
};

// One call made through the guarded frame; `invoke` runs the call.
struct GuardedCall {
    void (*invoke)(GuardedCall* self);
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
    void* object;  // Foreign: the copy to throw on
    const void* throwInfo;
    long status;         // HResult
    const void* source;  // BadLexicalCast: MSVC type_infos
    const void* target;
    char text[232];
};

// Describes the exception now being handled.
void DescribeCurrentException(PendingThrow& pending) noexcept;
// Raises `pending` as an MSVC C++ exception; its object lives in this call's
// own frame, which stays in place until the caller's catch has ended.
[[noreturn]] void RaiseTowardsCaller(const PendingThrow& pending);

}  // namespace Detail

// Runs `call`, a call into a host object; see the top of this file.
//
// The rule of a guarded call: the code inside `call` (the lambda and
// whatever it runs before the host's operation returns) may own nothing
// with a destructor. A foreign exception passes those frames as libgcc's
// unwinder leaves them, without running their cleanups; only this frame's
// handler takes it over. So build every argument before CallOut, as a
// pointer into an object outside it, and adopt the result after it.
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
