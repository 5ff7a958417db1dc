#pragma once
// The object an MSVC C++ exception carries, handled the way MSVC's runtime
// handles it: copied through its CatchableType, destroyed through its
// ThrowInfo. Every call into the object's own code (copy constructor,
// destructor, what()) runs in a guarded frame of its own.

#include <cstdint>

#include "platform/ExceptionBridge.h"
#include "platform/win32/MsvcExceptionData.h"
#include "platform/win32/WindowsHeaders.h"

namespace Platform::Msvc {

// Where the image holding `address` starts.
std::uintptr_t ImageBaseOf(const void* address);

// The most derived of the types a ThrowInfo lists.
const CatchableType& MostDerived(const ThrowInfo& info, std::uintptr_t base);

// Heap memory for an object of `type`, aligned to 64 (ThrowInfo names no
// alignment); null when none is left.
void* AllocateFor(const CatchableType& type);
void FreeAllocated(void* object);
// Bytes of stack to reserve for an object of `type`, aligned with AlignUp.
std::size_t StackSizeFor(const CatchableType& type);
void* AlignUp(void* address);

// Copies as MSVC copies for a catch by value: false when the copy
// constructor threw, with what it threw in `thrown`.
bool CopyGuarded(const CatchableType& type, std::uintptr_t base, void* target, const void* source,
                 Detail::CapturedException& thrown);

// Runs the ThrowInfo's destructor. One that throws ends the process: MSVC's
// runtime ends it too when an exception object's destructor throws at the
// end of its catch, and taking either exception in place of the other would
// hand the host something it never threw.
void DestroyObject(const ThrowInfo& info, std::uintptr_t base, void* object);
// DestroyObject, then frees memory from AllocateFor.
void DestroyAndFree(void* object, const void* throwInfo);

// Takes over the object of `record` (an MSVC C++ exception with object and
// ThrowInfo): a copy in memory of its own, after which the original is
// destroyed. Should the copy constructor throw, the original is destroyed
// all the same and what the constructor threw is taken over instead. False
// when no memory is left; nothing is touched then.
bool TakeOverThrownObject(const EXCEPTION_RECORD& record, Detail::CapturedException& captured);

// The what() of `object` when it is an std::exception, else its type's
// decorated name; in memory from malloc, null without memory. A what() that
// throws gives the decorated name; what it threw is destroyed.
char* TextOf(const void* object, const ThrowInfo& info);

}  // namespace Platform::Msvc
