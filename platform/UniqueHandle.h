#pragma once
// One move-only owner for handles that are not reference counted: it frees
// what it holds exactly once, with the function named in its type.

#include <utility>

namespace Platform {

template <class Handle, auto Free>
class UniqueHandle {
public:
    UniqueHandle() noexcept = default;
    // Takes over `handle`; it is freed when this owner ends.
    explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { Reset(); }

    Handle Get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != Handle{}; }

    // Frees what is held, then takes over `handle`.
    void Reset(Handle handle = Handle{}) noexcept {
        Handle old = std::exchange(handle_, handle);
        // What freeing reports has no one to go to: this runs in destructors.
        if (old != Handle{}) (void)Free(old);
    }
    // Gives the handle up without freeing it.
    Handle Release() noexcept { return std::exchange(handle_, Handle{}); }
    // Frees what is held and hands out the empty slot for an out-parameter.
    Handle* Put() noexcept {
        Reset();
        return &handle_;
    }

private:
    Handle handle_{};
};

}  // namespace Platform
