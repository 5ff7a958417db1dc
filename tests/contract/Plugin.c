/*
 * Loads the module and wraps each slot of its two object tables in a C function. A wrapper fetches
 * the slot with SlotOf, casts it to the matching signature and passes the object itself as first
 * argument. OpenModule has to succeed before NewPlugin, which supplies the object the plugin
 * wrappers work on.
 */
#include "Plugin.h"

#include <stdio.h>

#include "CallLog.h"

/* These types spell member functions as plain functions with the object in front. The casts below
   silence the compiler, so a type that differs from the slot's real signature would pass arguments
   wrongly without a warning. */
typedef void (*SelfFn)(void* self);
typedef MsvcBool (*SelfBoolFn)(void* self);
typedef BSTR (*SelfTextFn)(void* self);
typedef void* (*SelfPointerFn)(void* self);
typedef void* (*GetInterfaceFn)(void* self, int id);
typedef GUID* (*GetIdentifierFn)(void* self, GUID* result);
typedef int (*GetNumberFn)(void* self);
typedef void (*WithObjectFn)(void* self, void* object);
typedef MsvcBool (*BoolWithObjectFn)(void* self, void* object);
typedef void (*ImportFn)(void* self, void* files, void* target);

bool OpenModule(Module* module, const wchar_t* path) {
    module->handle = LoadLibraryW(path);
    if (!module->handle) {
        printf("LoadLibraryW(%s) failed: error %lu\n", UTF8(path), GetLastError());
        return false;
    }
    module->createPlugin = (void* (*)(void))(AnyFn)GetProcAddress(module->handle, "CreatePlugin");
    /* The handle stays set when the export is absent, so CloseModule can still unload the library. */
    if (!module->createPlugin) {
        printf("GetProcAddress(\"CreatePlugin\") failed: error %lu\n", GetLastError());
        return false;
    }
    return true;
}

/* Clearing the handle makes a second call harmless. Objects must be released first, since their
   code goes away with the library, and createPlugin must not be called afterwards. */
void CloseModule(Module* module) {
    if (module->handle) FreeLibrary(module->handle);
    module->handle = NULL;
}

void* NewPlugin(const Module* module) { return module->createPlugin(); }

void PluginAddRef(void* plugin) { ((SelfFn)SlotOf(plugin, PLUGIN_ADD_REF))(plugin); }

MsvcBool PluginRelease(void* plugin) {
    return ((SelfBoolFn)SlotOf(plugin, PLUGIN_RELEASE))(plugin);
}

void* PluginGetInterface(void* plugin, int id) {
    return ((GetInterfaceFn)SlotOf(plugin, PLUGIN_GET_INTERFACE))(plugin, id);
}

BSTR PluginGetName(void* plugin) { return ((SelfTextFn)SlotOf(plugin, PLUGIN_GET_NAME))(plugin); }

/* The caller provides the storage for the GUID. */
GUID* PluginGetIdentifier(void* plugin, GUID* result) {
    return ((GetIdentifierFn)SlotOf(plugin, PLUGIN_GET_IDENTIFIER))(plugin, result);
}

int PluginGetNumber(void* plugin) {
    return ((GetNumberFn)SlotOf(plugin, PLUGIN_GET_NUMBER))(plugin);
}

void PluginLoadSettings(void* plugin, void* reader) {
    ((WithObjectFn)SlotOf(plugin, PLUGIN_LOAD_SETTINGS))(plugin, reader);
}

MsvcBool PluginSaveSettings(void* plugin, void* writer) {
    return ((BoolWithObjectFn)SlotOf(plugin, PLUGIN_SAVE_SETTINGS))(plugin, writer);
}

void* PluginGetSettingsPage(void* plugin) {
    return ((SelfPointerFn)SlotOf(plugin, PLUGIN_GET_SETTINGS_PAGE))(plugin);
}

BSTR PluginGetFileFilter(void* plugin) {
    return ((SelfTextFn)SlotOf(plugin, PLUGIN_GET_FILE_FILTER))(plugin);
}

BSTR PluginGetDescription(void* plugin) {
    return ((SelfTextFn)SlotOf(plugin, PLUGIN_GET_DESCRIPTION))(plugin);
}

void PluginImport(void* plugin, void* files, void* target) {
    ((ImportFn)SlotOf(plugin, PLUGIN_IMPORT))(plugin, files, target);
}

void PageFillPage(void* page, void* view) {
    ((WithObjectFn)SlotOf(page, PAGE_FILL_PAGE))(page, view);
}

MsvcBool PageValidatePage(void* page) {
    return ((SelfBoolFn)SlotOf(page, PAGE_VALIDATE_PAGE))(page);
}

MsvcBool PageGetFlag(void* page) { return ((SelfBoolFn)SlotOf(page, PAGE_GET_FLAG))(page); }

void PageApplyPage(void* page) { ((SelfFn)SlotOf(page, PAGE_APPLY_PAGE))(page); }

void PageNotify(void* page) { ((SelfFn)SlotOf(page, PAGE_NOTIFY))(page); }
