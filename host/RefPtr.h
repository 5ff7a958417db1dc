#pragma once
// The owning reference: holds at most one reference to a reference-counted
// object. Whether it adopts a reference or adds one is chosen by name at the
// call site.

#include <type_traits>
#include <utility>

#include "platform/Types.h"

namespace Plugin {

template <class T>
class RefPtr {
public:
    RefPtr() noexcept = default;

    // Takes over the reference `object` already carries, as returned by a
    // host operation; the count is left alone.
    VR08_NODISCARD static RefPtr Adopt(T* object) noexcept { return RefPtr(object); }
    // Adds a reference of its own to `object`.
    VR08_NODISCARD static RefPtr AddRef(T* object) noexcept {
        if (object) object->AddRef();
        return RefPtr(object);
    }

    // Moves leave the count alone.
    RefPtr(RefPtr&& other) noexcept : object_(other.Detach()) {}
    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    RefPtr(RefPtr<U>&& other) noexcept : object_(other.Detach()) {}
    // Stores the new object first, then releases the old one.
    RefPtr& operator=(RefPtr&& other) noexcept {
        T* old = std::exchange(object_, other.Detach());
        if (old) old->Release();
        return *this;
    }
    RefPtr(const RefPtr&) = delete;
    RefPtr& operator=(const RefPtr&) = delete;

    // Releases the reference held, if any.
    ~RefPtr() { Reset(); }
    void Reset() noexcept {
        if (T* old = std::exchange(object_, nullptr)) old->Release();
    }

    // Gives the reference up without releasing it.
    VR08_NODISCARD T* Detach() noexcept { return std::exchange(object_, nullptr); }

    T* Get() const noexcept { return object_; }
    T* operator->() const noexcept { return object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }

private:
    explicit RefPtr(T* object) noexcept : object_(object) {}

    T* object_ = nullptr;
};

}  // namespace Plugin
