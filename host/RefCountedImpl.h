#pragma once
// Reference counting for objects the module hands out. The count starts at 0;
// whoever makes an object adds the first reference. The virtual destructor is
// the last slot of the table, after every operation of the interface.

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "host/RefPtr.h"

namespace Plugin {

// Which threads may add and drop references to an object.
enum class RefCounting {
    SingleThread,  // one thread only: a plain count
    AnyThread,     // any thread at any time: an atomic count
};

namespace Detail {

template <RefCounting Threads>
struct CRefCountedBase;

// Changed from any thread by atomic operations only.
template <>
struct CRefCountedBase<RefCounting::AnyThread> {
    void Increment() noexcept { count.fetch_add(1, std::memory_order_relaxed); }
    // The value this call's own decrement produced.
    std::int32_t Decrement() noexcept { return count.fetch_sub(1, std::memory_order_acq_rel) - 1; }

    std::atomic<std::int32_t> count{0};
};
static_assert(sizeof(CRefCountedBase<RefCounting::AnyThread>) == sizeof(std::int32_t),
              "the count adds four bytes, as the plain one does");

// For objects only ever used on one thread.
template <>
struct CRefCountedBase<RefCounting::SingleThread> {
    void Increment() noexcept { ++count; }
    std::int32_t Decrement() noexcept { return --count; }

    std::int32_t count = 0;
};

}  // namespace Detail

template <class Interface, RefCounting Threads>
class CRefCountedImpl : public Interface, public Detail::CRefCountedBase<Threads> {
public:
    void AddRef() override { this->Increment(); }

    bool Release() override {
        if (this->Decrement() != 0) return false;
        delete this;
        return true;
    }

    virtual ~CRefCountedImpl() = default;

protected:
    CRefCountedImpl() = default;
    CRefCountedImpl(const CRefCountedImpl&) = delete;
    CRefCountedImpl& operator=(const CRefCountedImpl&) = delete;
};

// A new object of type T holding the one reference the result owns.
template <class T, class... Args>
RefPtr<T> MakeRef(Args&&... args) {
    return RefPtr<T>::AddRef(new T(std::forward<Args>(args)...));
}

}  // namespace Plugin
