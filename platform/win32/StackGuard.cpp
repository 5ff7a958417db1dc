// The stack protection's guard value and failure routine, which clang's
// -fstack-protector-strong calls for, in place of GCC's libssp: libssp seeds
// its guard in a constructor with CryptGenRandom, which loads bcrypt, crypt32
// and rsaenh while a DLL attaches, under the loader lock. Here the guard is
// the image's security cookie, as in an MSVC image: the load configuration
// (LoadConfiguration.S) names it, and the loader replaces the value below, the
// one MSVC's images carry, with a random one as it maps the image, before any
// of its code runs. Where a loader does not, the constructor below seeds it
// as MSVC's runtime seeds its cookie, loading nothing.

#include <windows.h>

#include <cstdint>

namespace {

constexpr std::uintptr_t kUnseeded = 0x00002B992DDFA232;
// The guard's top 16 bits stay clear, as MSVC's are, so that a string
// overflow cannot reproduce it.
constexpr std::uintptr_t kGuardBits = 0x0000FFFFFFFFFFFF;

}  // namespace

extern "C" {

std::uintptr_t __stack_chk_guard = kUnseeded;

// A smashed stack ends the process on the spot, as MSVC's /GS failure does:
// int 0x29 is Windows' fail-fast request (what MSVC's __fastfail emits), which
// no handler of the process sees, so nothing runs on the corrupted stack.
[[noreturn]] void __stack_chk_fail() {
    asm volatile("int $0x29" : : "c"(FAST_FAIL_STACK_COOKIE_CHECK_FAILURE));
    __builtin_unreachable();
}

}  // extern "C"

namespace {

// Runs while the C runtime starts the image, when no function of ours that
// checks the guard is on the stack (the runtime's own are not protected).
__attribute__((constructor, no_stack_protector)) void SeedStackGuard() {
    if (__stack_chk_guard != kUnseeded) return;
    FILETIME time = {};
    GetSystemTimeAsFileTime(&time);
    LARGE_INTEGER counter = {};
    QueryPerformanceCounter(&counter);
    std::uintptr_t guard = (std::uintptr_t{time.dwHighDateTime} << 32) ^ time.dwLowDateTime;
    guard ^= GetCurrentThreadId();
    guard ^= GetCurrentProcessId();
    guard ^= (static_cast<std::uintptr_t>(counter.LowPart) << 32) ^
             static_cast<std::uintptr_t>(counter.QuadPart);
    guard ^= reinterpret_cast<std::uintptr_t>(&guard);
    guard &= kGuardBits;
    __stack_chk_guard = guard == kUnseeded || guard == 0 ? kUnseeded + 1 : guard;
}

}  // namespace
