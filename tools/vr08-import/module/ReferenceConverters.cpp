#include "tools/vr08-import/module/ReferenceConverters.h"

#include <optional>

#include "host/RefCountedImpl.h"
#include "tools/vr08-import/module/ValueTexts.h"

namespace ReferenceHost {
namespace {

using Reader = std::optional<double> (*)(std::wstring_view);

struct ConverterRole {
    std::string_view name;
    int kind;
    Reader reader;  // null: every text is refused
};

template <class Interface>
class CConverter final
    : public Plugin::CRefCountedImpl<Interface, Plugin::RefCounting::SingleThread> {
public:
    CConverter(ConverterRole role, RefusalSink& sink) : role_(role), sink_(sink) {}

    bool Convert(const wchar_t* text, double* result) override {
        const std::wstring_view view = text ? std::wstring_view(text) : std::wstring_view();
        const std::optional<double> value = role_.reader ? role_.reader(view) : std::nullopt;
        if (!value) {
            sink_.Refused(role_.name, role_.kind, text ? text : L"");
            return false;
        }
        *result = *value;
        return true;
    }

private:
    ConverterRole role_;
    RefusalSink& sink_;
};

Reader AngleReader(int kind) {
    switch (kind) {
        case Plugin::ConverterKind::kAngleSexagesimal:
            return &ReadSexagesimalDegrees;
        case Plugin::ConverterKind::kAngleGon:
            return &ReadGonAsDegrees;
        case Plugin::ConverterKind::kAngleDecimalDegrees:
            return &ReadDecimalDegrees;
        default:
            return nullptr;
    }
}

Reader DistanceReader(int kind) {
    return kind == Plugin::ConverterKind::kDistance ? &ReadMetres : nullptr;
}

class CConverterFactory final
    : public Plugin::CRefCountedImpl<Plugin::IConverterFactory, Plugin::RefCounting::SingleThread> {
public:
    explicit CConverterFactory(RefusalSink& sink) : sink_(sink) {}

    // Each converter leaves here with the one reference the caller owns.
    Plugin::IAngleConverter* CreateAngleConverter(int kind) override {
        return Plugin::MakeRef<CConverter<Plugin::IAngleConverter>>(
                   ConverterRole{"angle", kind, AngleReader(kind)}, sink_)
            .Detach();
    }
    Plugin::IDistanceConverter* CreateDistanceConverter(int kind) override {
        return Plugin::MakeRef<CConverter<Plugin::IDistanceConverter>>(
                   ConverterRole{"distance", kind, DistanceReader(kind)}, sink_)
            .Detach();
    }

private:
    RefusalSink& sink_;
};

}  // namespace

Plugin::RefPtr<Plugin::IConverterFactory> MakeConverterFactory(RefusalSink& sink) {
    return Plugin::MakeRef<CConverterFactory>(sink);
}

}  // namespace ReferenceHost
