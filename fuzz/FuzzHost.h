#pragma once
// A quiet host for the fuzz targets: it accepts every value and keeps the
// recording host's reference ledger, so that a leak or a double release
// shows up as a crash the fuzzer can keep.

#include <cstdlib>

#include "testsupport/RecordingHost.h"

namespace Fuzzing {

inline void RequireBalanced(const Testing::RecordingHost& host) {
    if (!host.UnbalancedObjects().empty()) std::abort();
}

}  // namespace Fuzzing
