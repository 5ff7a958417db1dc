// The interface headers under clang's emulation of MSVC's parser
// (-fms-compatibility, as MSVC parses by default), which mingw-w64's headers
// and GCC's C++ library do not take: the MSVC-ABI host's stand-ins supply
// the little of <windows.h> and MSVC's library these headers need.

#include <windows.h>

#include "host/Exceptions.h"
#include "host/PluginInterfaces.h"
#include "host/PluginTables.h"

int ApplyAndCatch(Plugin::IPropertyListViewController& page) {
    try {
        page.ApplyPage();
        return 0;
    } catch (const boost::bad_lexical_cast& error) {
        return error.source_type().name() == error.target_type().name() ? 1 : 2;
    } catch (const ATL::CAtlException& error) {
        return static_cast<HRESULT>(error) < 0 ? 3 : 4;
    } catch (const VR08::OwnException& error) {
        return error.what() ? 5 : 6;
    } catch (const std::exception&) {
        return 7;
    }
}

GUID IdentifierOf(Plugin::IPlugin& plugin) { return plugin.GetIdentifier(); }
