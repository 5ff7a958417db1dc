/*
 * Plays the host's part in an import with next to no work per call. Control runs from the target
 * to a factory, from the factory to converters, and from there back to the target's setters, which
 * do nothing or raise one of three public tallies. Factories and converters leave with a reference
 * that the receiver has to release.
 */
#pragma once
// A host as light as a host can be, so that the benchmark measures the
// module: converters read numbers with strtod, the target only counts.

#include <cstdlib>
#include <cwchar>

#include "host/ImportTarget.h"
#include "host/RefCountedImpl.h"

namespace Bench {

template <class Interface>
class NumberConverter final : public Plugin::CRefCountedImpl<Interface, 0> {
public:
    bool Convert(const wchar_t* text, double* result) override {
        wchar_t* end = nullptr;
        *result = std::wcstod(text, &end);
        // The number must fill the text: "12.5" passes, while "", "abc" and "12.5x" fail. *result
        // is written even on failure, with 12.5 in the last case.
        return end != text && *end == 0;
    }
};

class Factory final : public Plugin::CRefCountedImpl<Plugin::IConverterFactory, 0> {
public:
    Plugin::IAngleConverter* CreateAngleConverter(int) override {
        return Plugin::MakeRef<NumberConverter<Plugin::IAngleConverter>>().Detach();
    }
    Plugin::IDistanceConverter* CreateDistanceConverter(int) override {
        return Plugin::MakeRef<NumberConverter<Plugin::IDistanceConverter>>().Detach();
    }
};

class CountingTarget final : public Plugin::IImportTarget {
public:
    Plugin::IConverterFactory* GetConverterFactory() override {
        return Plugin::MakeRef<Factory>().Detach();
    }
    void BeginFile(const wchar_t*) override {}
    void SetCurrentLine(int) override {}
    void ReportError(const wchar_t*) override { ++errors; }
    void SetProgress(float) override {}
    void SetPointValueA(double) override { ++values; }
    void SetPointValueB(double) override { ++values; }
    void SetPointValueC(double) override { ++values; }
    void SetCode(const wchar_t*) override {}
    void BeginStation(const wchar_t*) override { ++records; }
    void SetDate(const wchar_t*) override {}
    void SetStationValue(double) override { ++values; }
    void BeginObservation(const wchar_t*) override { ++records; }
    void SetAngleB(double) override { ++values; }
    void SetAngleA(double) override { ++values; }
    void SetObservationValue(double) override { ++values; }
    void SetDistanceA(double) override { ++values; }
    void SetDistanceC(double) override { ++values; }
    void SetDistanceB(double) override { ++values; }

    // Stations and observations share this tally. Nothing resets the three, so they run on across
    // files and repeated imports.
    long records = 0;
    long values = 0;
    long errors = 0;
};

}  // namespace Bench
