#pragma once
// The one reference the module owns to a host's reference-counted object
// (the converter factory, a converter), given back through a guarded call.
//
// A host's Release may throw, which is a fault of the host's, and it may do so
// while the module cleans up after a file. The clean-up must still be whole:
// every other object released once, the file closed. So the reference is
// dropped before Release is called (an object whose Release threw is never
// released again), and what Release threw is kept in the import's
// ReleaseFailure, which throws it on once the clean-up is done.

#include <exception>
#include <utility>

#include "host/RefCounted.h"
#include "host/RefPtr.h"

namespace Guarded {

// The first exception a host's Release threw during one file's import.
class ReleaseFailure {
public:
    ReleaseFailure() = default;
    ReleaseFailure(const ReleaseFailure&) = delete;
    ReleaseFailure& operator=(const ReleaseFailure&) = delete;
    ReleaseFailure(ReleaseFailure&&) = delete;
    ReleaseFailure& operator=(ReleaseFailure&&) = delete;
    ~ReleaseFailure() = default;

    // Later ones are dropped: the host receives one exception.
    void Keep(std::exception_ptr failure) noexcept {
        if (!first_) first_ = std::move(failure);
    }
    // Throws the kept exception, if any, and forgets it.
    void ThrowIfAny() {
        if (first_) std::rethrow_exception(std::exchange(first_, nullptr));
    }

private:
    std::exception_ptr first_;
};

namespace Detail {
// Releases `object` (if any) through a guarded call; what Release throws goes
// to `failures`, or is dropped without one.
void ReleaseKeepingFailure(Plugin::IRefCounted* object, ReleaseFailure* failures) noexcept;
}  // namespace Detail

template <class T>
class HostReference {
public:
    HostReference() = default;
    // Takes over the reference `object` holds; `failures` receives what its
    // Release throws and must outlive this reference.
    HostReference(Plugin::RefPtr<T> object, ReleaseFailure* failures) noexcept
        : object_(object.Detach()), failures_(failures) {}
    HostReference(HostReference&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)), failures_(other.failures_) {}
    // Stores the new object first, then releases the old one.
    HostReference& operator=(HostReference&& other) noexcept {
        T* old = std::exchange(object_, std::exchange(other.object_, nullptr));
        ReleaseFailure* oldFailures = std::exchange(failures_, other.failures_);
        Detail::ReleaseKeepingFailure(old, oldFailures);
        return *this;
    }
    HostReference(const HostReference&) = delete;
    HostReference& operator=(const HostReference&) = delete;
    ~HostReference() { Detail::ReleaseKeepingFailure(object_, failures_); }

    T* Get() const noexcept { return object_; }
    ReleaseFailure* Failures() const noexcept { return failures_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }

private:
    T* object_ = nullptr;
    ReleaseFailure* failures_ = nullptr;
};

}  // namespace Guarded
