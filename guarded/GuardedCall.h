#pragma once
// The one place module code calls into a host object: every method of the
// views in this folder is one guarded call made here, and nothing else in
// the module may include platform/ExceptionBridge.h to call out.
//
// The rule of a guarded call: the code inside it (the lambda and whatever it
// runs before the host's operation returns) owns nothing with a destructor.
// A foreign exception (an MSVC host's C++ exception) passes those frames as
// GCC's unwinder leaves them, without running their cleanups; only the
// guarded frame's handler takes it over. So a view takes its arguments as
// plain values and pointers into objects its caller keeps, and adopts a
// result (a reference the host hands over) only after the call.

#include <utility>

#include "platform/ExceptionBridge.h"

namespace Guarded::Detail {

template <class Call>
decltype(auto) Guard(Call&& call) {
    return Platform::CallOut(std::forward<Call>(call));
}

}  // namespace Guarded::Detail
