#include "convert/DistanceMillimConverter.h"

#include "platform/ExceptionBridge.h"

namespace {

constexpr double kMillimetresPerUnit = 1000.0;

}  // namespace

CDistanceMillimConverter::CDistanceMillimConverter(Plugin::IConverterFactory* factory) {
    if (factory)
        wrapped_ = Plugin::RefPtr<Plugin::IDistanceConverter>::Adopt(Platform::CallOut(
            [&] { return factory->CreateDistanceConverter(Plugin::ConverterKind::kDistance); }));
}

bool CDistanceMillimConverter::Convert(const wchar_t* text, double* result) {
    if (!wrapped_ || !Platform::CallOut([&] { return wrapped_->Convert(text, result); }))
        return false;
    *result /= kMillimetresPerUnit;
    return true;
}
