#pragma once
// The module's own exceptions in MSVC's form: the classes a host names
// (std::exception, std::bad_alloc, std::bad_cast, boost::bad_lexical_cast,
// ATL::CAtlException), each with the ThrowInfo that raises it and, for the
// std::exception family, the table an object of it points to.

#include <typeinfo>

#include "platform/win32/MsvcExceptionData.h"

namespace Platform::Msvc {

enum class OwnType { Exception, BadAlloc, BadCast, BadLexicalCast, AtlException };

// Described in this image's static memory on first use; never null.
const ThrowInfo& ThrowInfoOf(OwnType type);
// The table of an std::exception-family object (not for AtlException).
const void* const* TableOf(OwnType type);

// MSVC's type_info for a type that GCC's `type` names, for what
// boost::bad_lexical_cast tells of its source and target: the string types
// and int, which our conversions use; void for any other.
const void* TypeInfoFor(const std::type_info& type);

// What() of our objects when they hold no text.
inline constexpr char kUnknownText[] = "Unknown exception";
// What() of our std::bad_alloc, which allocates nothing for it.
inline constexpr char kBadAllocText[] = "bad allocation";

}  // namespace Platform::Msvc
