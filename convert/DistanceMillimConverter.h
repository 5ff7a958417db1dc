#pragma once

#include "guarded/Converters.h"
#include "host/RefCountedImpl.h"

// A distance converter for values written in millimetres: a host distance
// converter whose result is divided by 1000. The host still does all parsing.
class CDistanceMillimConverter : public Plugin::CRefCountedImpl<Plugin::IDistanceConverter,
                                                                Plugin::RefCounting::SingleThread> {
public:
    // Asks `factory` for the distance converter it wraps. A factory that is
    // empty or returns none leaves a wrapper that converts nothing.
    explicit CDistanceMillimConverter(const Guarded::ConverterFactory& factory);

    bool Convert(const wchar_t* text, double* result) override;

private:
    Guarded::DistanceConverter wrapped_;
};
