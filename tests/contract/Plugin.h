/* The module as a host sees it: a file, one export, and the plugin object's
   two tables, each operation reached by its slot index alone. */
#ifndef VR08_CONTRACT_PLUGIN_H
#define VR08_CONTRACT_PLUGIN_H

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <oleauto.h> /* needs windows.h first */

#include "Abi.h"

/* The main table, from slot 0. The destructor entries follow Import; a host
   never calls them. */
enum PluginSlot {
    PLUGIN_ADD_REF,
    PLUGIN_RELEASE,
    PLUGIN_GET_INTERFACE,
    PLUGIN_GET_NAME,
    PLUGIN_GET_IDENTIFIER,
    PLUGIN_GET_NUMBER,
    PLUGIN_LOAD_SETTINGS,
    PLUGIN_SAVE_SETTINGS,
    PLUGIN_GET_SETTINGS_PAGE,
    PLUGIN_GET_FILE_FILTER,
    PLUGIN_GET_DESCRIPTION,
    PLUGIN_IMPORT,
};

/* The settings page controller's table, from slot 0. */
enum PageSlot {
    PAGE_FILL_PAGE,
    PAGE_VALIDATE_PAGE,
    PAGE_GET_FLAG,
    PAGE_APPLY_PAGE,
    PAGE_NOTIFY,
};

typedef struct Module {
    HMODULE handle;
    void* (*createPlugin)(void);
} Module;

/* False, with the reason printed, when the file does not load or lacks the
   export. */
bool OpenModule(Module* module, const wchar_t* path);
void CloseModule(Module* module);
/* A new plugin object holding the one reference the caller owns. */
void* NewPlugin(const Module* module);

void PluginAddRef(void* plugin);
MsvcBool PluginRelease(void* plugin);
void* PluginGetInterface(void* plugin, int id);
BSTR PluginGetName(void* plugin);
/* MSVC's form of `GUID GetIdentifier()`: `this` first, then the hidden
   result pointer, which comes back in RAX. */
GUID* PluginGetIdentifier(void* plugin, GUID* result);
int PluginGetNumber(void* plugin);
void PluginLoadSettings(void* plugin, void* reader);
MsvcBool PluginSaveSettings(void* plugin, void* writer);
void* PluginGetSettingsPage(void* plugin);
BSTR PluginGetFileFilter(void* plugin);
BSTR PluginGetDescription(void* plugin);
void PluginImport(void* plugin, void* files, void* target);

void PageFillPage(void* page, void* view);
MsvcBool PageValidatePage(void* page);
MsvcBool PageGetFlag(void* page);
void PageApplyPage(void* page);
void PageNotify(void* page);

#endif
