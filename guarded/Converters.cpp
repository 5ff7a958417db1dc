/*
 * Passes conversions and requests for converters on to the host, each as one guarded call. The raw
 * pointer is fetched first, so the lambda captures plain values only. A new converter inherits the
 * factory's failure sink.
 */
#include "guarded/Converters.h"

#include "guarded/GuardedCall.h"

namespace Guarded {

using Detail::Guard;

// Call only when the view tests true; the pointer is not checked here.
bool AngleConverter::Convert(const wchar_t* text, double* result) const {
    Plugin::IAngleConverter* converter = converter_.Get();
    return Guard([=] { return converter->Convert(text, result); });
}

bool DistanceConverter::Convert(const wchar_t* text, double* result) const {
    Plugin::IDistanceConverter* converter = converter_.Get();
    return Guard([=] { return converter->Convert(text, result); });
}

AngleConverter ConverterFactory::CreateAngleConverter(int kind) const {
    Plugin::IConverterFactory* factory = factory_.Get();
    Plugin::IAngleConverter* made = Guard([=] { return factory->CreateAngleConverter(kind); });
    // Adopted only now: had the call thrown, there would be no reference to give back.
    return AngleConverter(Plugin::RefPtr<Plugin::IAngleConverter>::Adopt(made), Failures());
}

DistanceConverter ConverterFactory::CreateDistanceConverter(int kind) const {
    Plugin::IConverterFactory* factory = factory_.Get();
    Plugin::IDistanceConverter* made =
        Guard([=] { return factory->CreateDistanceConverter(kind); });
    return DistanceConverter(Plugin::RefPtr<Plugin::IDistanceConverter>::Adopt(made), Failures());
}

}  // namespace Guarded
