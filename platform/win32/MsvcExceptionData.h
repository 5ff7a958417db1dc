#pragma once
// How an MSVC-built x64 program describes a C++ exception: the structured
// exception it raises and the tables that name the thrown object's types.
// Offsets in the tables are 32-bit RVAs from the image that holds them.

#include <cstddef>
#include <cstdint>

#include "platform/win32/WindowsHeaders.h"

namespace Platform::Msvc {

inline constexpr DWORD kCxxExceptionCode = 0xE06D7363;  // 'msc' | 0xE0000000
inline constexpr ULONG_PTR kMagicOldest = 0x19930520;
inline constexpr ULONG_PTR kMagicNewest = 0x19930522;
inline constexpr DWORD kCxxParameterCount = 4;  // magic, object, ThrowInfo, image base

enum CatchableProperties : std::uint32_t {
    kSimpleType = 1,  // a scalar or pointer: copied by its bytes
    kByReferenceOnly = 2,
    kHasVirtualBase = 4,  // the copy constructor takes a third argument
};

struct ThrowInfo {
    std::uint32_t attributes;
    std::int32_t destructor;  // RVA, 0 for none
    std::int32_t forwardCompat;
    std::int32_t catchableTypes;  // RVA of a CatchableTypeArray
};

struct CatchableType {
    std::uint32_t properties;
    std::int32_t type;  // RVA of a TypeDescriptor
    std::int32_t memberDisplacement;
    std::int32_t vbtableDisplacement;
    std::int32_t vbaseDisplacement;
    std::int32_t size;
    std::int32_t copyFunction;  // RVA, 0: copy the bytes
};

template <int Count>
struct CatchableTypeArray {
    std::int32_t count = Count;
    std::int32_t types[Count];  // RVAs, most derived first
};

// A type_info in all but its table pointer, which the matching never reads:
// a catch matches by the descriptor's address or by its decorated name.
template <std::size_t Length>
struct TypeDescriptor {
    const void* table;
    void* spare;
    char name[Length];
};

// The decorated name of a descriptor of any length.
inline const char* DecoratedName(const void* descriptor) {
    return static_cast<const char*>(descriptor) + offsetof(TypeDescriptor<1>, name);
}

template <std::size_t Length>
constexpr TypeDescriptor<Length> Describe(const char (&name)[Length]) {
    TypeDescriptor<Length> descriptor{nullptr, nullptr, {}};
    for (std::size_t i = 0; i < Length; ++i) descriptor.name[i] = name[i];
    return descriptor;
}

// What typeid and dynamic_cast read, through a pointer just before an
// object's first table slot: the object's type and its class hierarchy.
struct CompleteObjectLocator {
    std::uint32_t signature;  // 1: the fields below are RVAs
    std::uint32_t offset;
    std::uint32_t constructorOffset;
    std::int32_t type;       // RVA of a TypeDescriptor
    std::int32_t hierarchy;  // RVA of a ClassHierarchyDescriptor
    std::int32_t self;       // RVA of this locator
};

struct ClassHierarchyDescriptor {
    std::uint32_t signature;
    std::uint32_t attributes;
    std::uint32_t baseCount;  // the class itself included
    std::int32_t bases;       // RVA of an array of BaseClassDescriptor RVAs, the class first
};

struct BaseClassDescriptor {
    std::int32_t type;  // RVA of a TypeDescriptor
    std::uint32_t containedBases;
    std::int32_t memberDisplacement;
    std::int32_t vbtableDisplacement;
    std::int32_t vbaseDisplacement;
    std::uint32_t attributes;
    std::int32_t hierarchy;  // RVA of the base's own ClassHierarchyDescriptor
};
inline constexpr std::uint32_t kHasHierarchyDescriptor = 0x40;

using CopyFunction = void* (*)(void* target, const void* source);
using CopyFunctionWithVirtualBase = void* (*)(void* target, const void* source, int mostDerived);
using Destructor = void (*)(void* object);

// MSVC's std::exception: its table (slot 0 the scalar deleting destructor,
// slot 1 `what`), then the text and whether the object owns it.
struct StdException {
    const void* const* table;
    const char* text;
    bool ownsText;
};

// boost::bad_lexical_cast (through std::bad_cast, which adds nothing): the
// source and target type_info pointers follow.
struct BadLexicalCast : StdException {
    const void* source;
    const void* target;
};

// ATL::CAtlException: nothing but its HRESULT.
struct AtlException {
    HRESULT status;
};

}  // namespace Platform::Msvc
