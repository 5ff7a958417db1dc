/* A file of a C host vendor's: the C header of the SDK with the vendor's own
   <windows.h> before it, after it or not at all (VENDOR_WINDOWS_H: 1, 2, 0). */

#if VENDOR_WINDOWS_H == 1
#include <windows.h>
#endif

#include "host/PluginTables.h"

#if VENDOR_WINDOWS_H == 2
#include <windows.h>
#endif

static int32_t ReadInt(VR08_SettingsReader* self, const wchar_t* key, int32_t defaultValue) {
    (void)self;
    (void)key;
    return defaultValue;
}

static void Reserved(VR08_SettingsReader* self) { (void)self; }

static const VR08_SettingsReaderTable kReaderTable = {Reserved, ReadInt};

int VendorHost(VR08_CreatePluginFunction create) {
    VR08_SettingsReader reader = {&kReaderTable};
    VR08_Plugin* plugin = create();
    GUID identifier;
    int result = (int)(plugin->table->GetIdentifier(plugin, &identifier)->Data1 & 1u);
    plugin->table->LoadSettings(plugin, &reader);
    result += plugin->table->GetNumber(plugin) + VR08_ANGLE_GON;
    plugin->table->Release(plugin);
    return result;
}
