#pragma once
// The classes a host in MSVC's C++ ABI catches from the module, besides its
// own std::exception and std::bad_alloc and its own exceptions, which come
// back as it threw them. Which operation ends with which: the host vendors'
// guide. Catch them by reference.
//
// The module raises MSVC C++ exceptions whose catchable types carry these
// classes' names, and lays its objects out as MSVC lays out these classes.
// A host that uses Boost's lexical_cast or ATL catches their own classes,
// which are the same: include their headers before this one, or define
// VR08_HOST_HAS_BOOST or VR08_HOST_HAS_ATL, and this header declares none of
// its own. Other compilers' hosts (GCC on Windows, Linux) see none of these:
// on Linux the module throws plain C++ exceptions, to be caught as
// std::exception.

#if defined(_MSC_VER)

#include <exception>
#include <typeinfo>

#include "platform/Types.h"

namespace VR08 {

// Every exception of the module's own but ATL::CAtlException: the first of
// each one's catchable types, before std::bad_alloc, boost::bad_lexical_cast
// or std::exception. A host that catches this catches all of them and none
// of its own exceptions. Only by reference: the module's object owns a heap
// copy of its text, which no destructor of the host's may free.
class OwnException : public std::exception {
public:
    OwnException() = delete;
    OwnException(const OwnException&) = delete;
    OwnException& operator=(const OwnException&) = delete;
};

}  // namespace VR08

// Boost's own header sets this guard.
#if !defined(VR08_HOST_HAS_BOOST) && !defined(BOOST_LEXICAL_CAST_BAD_LEXICAL_CAST_HPP)
namespace boost {

// The text of a row that is no whole number (ApplyPage); it names the types
// of the conversion, std::wstring to int.
// Only ever made by the module that throws it.
// cppcheck-suppress noConstructor
class bad_lexical_cast : public std::bad_cast {
public:
    const std::type_info& source_type() const noexcept { return *source_; }
    const std::type_info& target_type() const noexcept { return *target_; }

private:
    const std::type_info* source_;
    const std::type_info* target_;
};

}  // namespace boost
#endif

// ATL's own header sets this guard.
#if !defined(VR08_HOST_HAS_ATL) && !defined(__ATLEXCEPT_H__)
namespace ATL {

// An HRESULT alone: E_OUTOFMEMORY (0x8007000E) while loading a text or
// converting a line.
class CAtlException {
public:
    // Implicit both ways, as ATL's.
    CAtlException(HRESULT status) noexcept : m_hr(status) {}
    operator HRESULT() const noexcept { return m_hr; }

    HRESULT m_hr;
};

}  // namespace ATL
#endif

#endif
