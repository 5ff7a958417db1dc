#include "tools/vr08-import/module/ReferenceConverters.h"

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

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
    CConverter(ConverterRole role, RefusalSink& sink)
        : role_(role), sink_(sink), hearsMarks_(sink.HearsMarksLikeThousands()) {}

    bool Convert(const wchar_t* text, double* result) override {
        const std::wstring_view view = text ? std::wstring_view(text) : std::wstring_view();
        const std::optional<double> value = role_.reader ? role_.reader(view) : std::nullopt;
        if (!value) {
            sink_.Refused(role_.name, role_.kind, text ? text : L"");
            return false;
        }
        // Only distances are read in metres, and where a record is in
        // millimetres only the target can tell.
        if constexpr (std::is_same_v<Interface, Plugin::IDistanceConverter>)
            if (hearsMarks_ && ReadMetresMarkMayPartThousands(view))
                sink_.ReadMarkLikeThousands(*value);
        *result = *value;
        return true;
    }

private:
    ConverterRole role_;
    RefusalSink& sink_;
    const bool hearsMarks_;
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

// The module asks for converters record after record, mostly of the same
// few kinds: each kind the host reads is made once and handed out again with
// one more reference, instead of allocated and freed for every record. A kind
// the host does not read gets a converter of its own each time, so that no
// number of such kinds piles up here.
template <class Interface>
class ConverterCache {
public:
    // A converter with the one reference the caller owns.
    Interface* Get(ConverterRole role, RefusalSink& sink) {
        if (!role.reader) return Plugin::MakeRef<CConverter<Interface>>(role, sink).Detach();
        for (const auto& [kind, converter] : made_)
            if (kind == role.kind) return Handed(converter);
        made_.emplace_back(role.kind, Plugin::MakeRef<CConverter<Interface>>(role, sink));
        return Handed(made_.back().second);
    }

private:
    static Interface* Handed(const Plugin::RefPtr<CConverter<Interface>>& converter) {
        return Plugin::RefPtr<CConverter<Interface>>::AddRef(converter.Get()).Detach();
    }

    std::vector<std::pair<int, Plugin::RefPtr<CConverter<Interface>>>> made_;
};

class CConverterFactory final
    : public Plugin::CRefCountedImpl<Plugin::IConverterFactory, Plugin::RefCounting::SingleThread> {
public:
    explicit CConverterFactory(RefusalSink& sink) : sink_(sink) {}

    Plugin::IAngleConverter* CreateAngleConverter(int kind) override {
        return angles_.Get(ConverterRole{"angle", kind, AngleReader(kind)}, sink_);
    }
    Plugin::IDistanceConverter* CreateDistanceConverter(int kind) override {
        return distances_.Get(ConverterRole{"distance", kind, DistanceReader(kind)}, sink_);
    }

private:
    RefusalSink& sink_;
    ConverterCache<Plugin::IAngleConverter> angles_;
    ConverterCache<Plugin::IDistanceConverter> distances_;
};

}  // namespace

Plugin::RefPtr<Plugin::IConverterFactory> MakeConverterFactory(RefusalSink& sink) {
    return Plugin::MakeRef<CConverterFactory>(sink);
}

}  // namespace ReferenceHost
