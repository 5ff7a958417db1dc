#pragma once
// Compiler and platform detection, gathered here and turned into project
// macros; the rest of the tree tests only these.

#if defined(_WIN32)
#define VR08_WINDOWS 1
#else
#define VR08_WINDOWS 0
#endif

// A mingw build for Windows (GCC's C++ ABI, whether GCC or clang compiles it)
// must spell struct results out as the hidden result pointer MSVC passes
// second, after `this`; GCC's ABI would pass it first.
#if VR08_WINDOWS && defined(__MINGW32__)
#define VR08_STRUCT_RESULT_BY_POINTER 1
#else
#define VR08_STRUCT_RESULT_BY_POINTER 0
#endif

// A mingw build for Windows is called by hosts built with MSVC, whose C++
// exceptions code of GCC's ABI neither catches nor unwinds for: the module
// bridges them (platform/ExceptionBridge.h).
#if VR08_WINDOWS && defined(__MINGW32__)
#define VR08_MSVC_EXCEPTION_BRIDGE 1
#else
#define VR08_MSVC_EXCEPTION_BRIDGE 0
#endif

// The shipped headers compile as C++14, MSVC's default, and take C++17's
// attributes where the compiler speaks it (MSVC tells by _MSVC_LANG).
#if (defined(_MSVC_LANG) && _MSVC_LANG >= 201703L) || \
    (!defined(_MSVC_LANG) && defined(__cplusplus) && __cplusplus >= 201703L)
#define VR08_NODISCARD [[nodiscard]]
#else
#define VR08_NODISCARD
#endif

#if VR08_WINDOWS
#define VR08_EXPORT extern "C" __declspec(dllexport)
#else
#define VR08_EXPORT extern "C" __attribute__((visibility("default")))
#endif
