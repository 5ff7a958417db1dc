#pragma once
// The host's reference counting. Slot order is part of the binary contract.

namespace Plugin {

struct IRefCounted {
    virtual void AddRef() = 0;
    // True when this call destroyed the object.
    virtual bool Release() = 0;

protected:
    // Objects die through Release, never through a pointer to an interface;
    // no interface has a virtual destructor of its own.
    ~IRefCounted() = default;
};

}  // namespace Plugin
