// The tests read files as Windows does in a Russian locale. The Windows build
// gets that from Wine's locale; natively the code page is chosen here, before
// any test runs, unless the caller chose one.
#include <cstdlib>

#include "platform/AnsiText.h"
#include "platform/Config.h"

namespace {

#if !VR08_WINDOWS
// Before main, while no other thread runs.
// NOLINTNEXTLINE(concurrency-mt-unsafe)
const bool kCodePageChosen = [] { return setenv(Platform::kCodePageVariable, "1251", 0) == 0; }();
#endif

}  // namespace
