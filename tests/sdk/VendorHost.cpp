// A file of a host vendor's, compiled as the vendor's compiler compiles it:
// every header the SDK ships, the vendor's own <windows.h> before them, after
// them or not at all (VENDOR_WINDOWS_H: 1 before, 2 after, 0 none), and the
// vendor's own code that a macro of ours would break.

#if VENDOR_WINDOWS_H == 1
#include <windows.h>
#if !defined(NOMINMAX) && !defined(min)
// What the Windows SDK's <windows.h> defines for C++ too (mingw-w64's only
// for C): the SDK's headers must compile under them. MSVC's own library
// guards itself against them, GCC's does not, so its headers come first.
#include <atomic>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <typeinfo>
#include <utility>
#define min(a, b) (((a) < (b)) ? (a) : (b))
#define max(a, b) (((a) > (b)) ? (a) : (b))
#define VENDOR_MIN_MAX_MACROS 1
#endif
#endif

#include "host/Converters.h"
#include "host/Exceptions.h"
#include "host/FileEnumerator.h"
#include "host/ImportTarget.h"
#include "host/PluginImpl.h"
#include "host/PluginInterfaces.h"
#include "host/PropertyList.h"
#include "host/RefCounted.h"
#include "host/RefCountedImpl.h"
#include "host/RefPtr.h"
#include "host/Settings.h"
#include "platform/Config.h"
#include "platform/SysString.h"
#include "platform/Types.h"

#if VENDOR_WINDOWS_H == 2
#include <windows.h>

#include <oleauto.h>
#endif

#if VENDOR_MIN_MAX_MACROS
#undef min
#undef max
#endif

#include <algorithm>
#include <exception>
#include <limits>
#include <new>

namespace {

// The vendor's code: std::min and numeric_limits::max as written anywhere.
int Clamp(int value) {
#if VENDOR_WINDOWS_H == 0 || defined(NOMINMAX) || VENDOR_MIN_MAX_MACROS
    return std::min(value, std::numeric_limits<int>::max() - 1);
#else
    return (std::min)(value, (std::numeric_limits<int>::max)() - 1);
#endif
}

// A host object of the vendor's, on the SDK's reference counting.
class Converter final
    : public Plugin::CRefCountedImpl<Plugin::IAngleConverter, Plugin::RefCounting::SingleThread> {
public:
    bool Convert(const wchar_t* text, double* result) override {
        *result = text && *text ? 1.0 : 0.0;
        return true;
    }
};

class Reader final : public Plugin::ISettingsReader {
public:
    void ReservedSlot0() override {}
    std::int32_t ReadInt(const wchar_t*, std::int32_t defaultValue) override {
        return Clamp(defaultValue);
    }
};

// What the host catches from the module, each by its type.
int ApplyAndCatch(Plugin::IPropertyListViewController& page) {
    try {
        page.ApplyPage();
        return 0;
#if defined(_MSC_VER)
    } catch (const boost::bad_lexical_cast& error) {
        return error.source_type() == error.target_type() ? 1 : 2;
    } catch (const ATL::CAtlException& error) {
        return static_cast<HRESULT>(error) == static_cast<HRESULT>(0x8007000EL) ? 3 : 4;
    } catch (const VR08::OwnException& error) {
        return error.what() ? 5 : 6;
#endif
    } catch (const std::bad_alloc&) {
        return 7;
    } catch (const std::exception&) {
        return 8;
    }
}

}  // namespace

int VendorHost(Plugin::CreatePluginFunction create) {
    Plugin::RefPtr<Plugin::IAngleConverter> converter = Plugin::MakeRef<Converter>();
    double value = 0.0;
    int result = converter->Convert(L"1", &value) ? 1 : 0;

    Plugin::IPlugin* plugin = create();
    auto* import = static_cast<Plugin::IGroundBasedMIP*>(
        plugin->GetInterface(Plugin::kGroundBasedMIPInterface));
    const GUID identifier = Plugin::IdentifierOf(*import);
    result += static_cast<int>(identifier.Data1 & 1u) + import->GetNumber();
    Reader reader;
    import->LoadSettings(&reader);
    result += ApplyAndCatch(*import->GetSettingsPage());
    SysFreeString(import->GetName());
    import->Release();
    plugin->Release();
    return result + Plugin::ConverterKind::kAngleGon;
}
