#pragma once
// The converters a host supplies for angle and distance texts.

#include "host/RefCounted.h"

namespace Plugin {

struct IAngleConverter : IRefCounted {
    // True when `text` gave a number, stored in `*result`. `text` may be empty.
    virtual bool Convert(const wchar_t* text, double* result) = 0;

protected:
    ~IAngleConverter() = default;
};

struct IDistanceConverter : IRefCounted {
    virtual bool Convert(const wchar_t* text, double* result) = 0;

protected:
    ~IDistanceConverter() = default;
};

// Each converter returned carries one reference that the caller owns.
struct IConverterFactory : IRefCounted {
    virtual IAngleConverter* CreateAngleConverter(int kind) = 0;
    virtual IDistanceConverter* CreateDistanceConverter(int kind) = 0;

protected:
    ~IConverterFactory() = default;
};

// The converter kinds the module asks for.
namespace ConverterKind {
constexpr int kDistance = 0;
constexpr int kAngleSexagesimal = 1;
constexpr int kAngleGon = 3;
constexpr int kAngleDecimalDegrees = 4;
}  // namespace ConverterKind

}  // namespace Plugin
