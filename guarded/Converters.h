#pragma once
// The host's converter factory and converters, each holding the one
// reference the module owns and offering only guarded calls. The converters
// a factory makes report a failed Release to the factory's ReleaseFailure.

#include "guarded/HostReference.h"
#include "host/Converters.h"
#include "host/RefPtr.h"

namespace Guarded {

class AngleConverter {
public:
    AngleConverter() = default;
    // Takes over the reference `converter` holds.
    explicit AngleConverter(Plugin::RefPtr<Plugin::IAngleConverter> converter,
                            ReleaseFailure* failures = nullptr) noexcept
        : converter_(std::move(converter), failures) {}

    bool Convert(const wchar_t* text, double* result) const;
    explicit operator bool() const noexcept { return static_cast<bool>(converter_); }

private:
    HostReference<Plugin::IAngleConverter> converter_;
};

class DistanceConverter {
public:
    DistanceConverter() = default;
    // Takes over the reference `converter` holds: the host's, or one of the
    // module's own (which the guard passes through just the same).
    explicit DistanceConverter(Plugin::RefPtr<Plugin::IDistanceConverter> converter,
                               ReleaseFailure* failures = nullptr) noexcept
        : converter_(std::move(converter), failures) {}

    bool Convert(const wchar_t* text, double* result) const;
    explicit operator bool() const noexcept { return static_cast<bool>(converter_); }

private:
    HostReference<Plugin::IDistanceConverter> converter_;
};

class ConverterFactory {
public:
    ConverterFactory() = default;
    // Takes over the reference `factory` holds.
    explicit ConverterFactory(Plugin::RefPtr<Plugin::IConverterFactory> factory,
                              ReleaseFailure* failures = nullptr) noexcept
        : factory_(std::move(factory), failures) {}

    // The converters come with the reference the host hands out.
    AngleConverter CreateAngleConverter(int kind) const;
    DistanceConverter CreateDistanceConverter(int kind) const;
    explicit operator bool() const noexcept { return static_cast<bool>(factory_); }
    // Where this factory and its converters report a failed Release.
    ReleaseFailure* Failures() const noexcept { return factory_.Failures(); }

private:
    HostReference<Plugin::IConverterFactory> factory_;
};

}  // namespace Guarded
