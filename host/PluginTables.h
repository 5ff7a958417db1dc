/* The host contract for a host written in C: the same tables as the C++
   headers of this folder, slot for slot, as structs of function pointers.
   Every object starts with a pointer to its table, and every operation takes
   the object first. Every name is prefixed VR08_; the Windows types come
   from platform/Types.h, declared as the system declares them.

   The one struct result, GetIdentifier, is spelled as MSVC passes it: the
   result pointer second, after the object, and the same pointer back. */
#ifndef VR08_HOST_PLUGIN_TABLES_H
#define VR08_HOST_PLUGIN_TABLES_H

#include <stdbool.h>
#include <stdint.h>

#include "platform/Types.h"

typedef struct VR08_Plugin VR08_Plugin;
typedef struct VR08_SettingsPage VR08_SettingsPage;
typedef struct VR08_SettingsReader VR08_SettingsReader;
typedef struct VR08_SettingsWriter VR08_SettingsWriter;
typedef struct VR08_PageView VR08_PageView;
typedef struct VR08_FileEnumerator VR08_FileEnumerator;
typedef struct VR08_ImportTarget VR08_ImportTarget;
typedef struct VR08_ConverterFactory VR08_ConverterFactory;
typedef struct VR08_Converter VR08_Converter;

/* The ids GetInterface accepts; each gives the same object. */
enum {
    VR08_PLUGIN_INTERFACE = 0,
    VR08_FILE_IMPORT_PLUGIN_INTERFACE = 1,
    VR08_GROUND_BASED_MIP_INTERFACE = 2
};

/* The converter kinds the module asks for. */
enum {
    VR08_DISTANCE = 0,
    VR08_ANGLE_SEXAGESIMAL = 1,
    VR08_ANGLE_GON = 3,
    VR08_ANGLE_DECIMAL_DEGREES = 4
};

/* The plugin object, from CreatePlugin: IRefCounted, IPlugin,
   IFileImportPlugin and IGroundBasedMIP in one table. The slots after
   Import (the destructor) are never called by a host. */
typedef struct VR08_PluginTable {
    void (*AddRef)(VR08_Plugin* self);
    bool (*Release)(VR08_Plugin* self); /* true when this call destroyed it */
    VR08_Plugin* (*GetInterface)(VR08_Plugin* self, int id);
    BSTR (*GetName)(VR08_Plugin* self); /* the caller frees it */
    GUID* (*GetIdentifier)(VR08_Plugin* self, GUID* result);
    int (*GetNumber)(VR08_Plugin* self);
    void (*LoadSettings)(VR08_Plugin* self, VR08_SettingsReader* reader);
    bool (*SaveSettings)(VR08_Plugin* self, VR08_SettingsWriter* writer);
    VR08_SettingsPage* (*GetSettingsPage)(VR08_Plugin* self); /* no reference added */
    BSTR (*GetFileFilter)(VR08_Plugin* self);
    BSTR (*GetDescription)(VR08_Plugin* self);
    void (*Import)(VR08_Plugin* self, VR08_FileEnumerator* files, VR08_ImportTarget* target);
} VR08_PluginTable;
struct VR08_Plugin {
    const VR08_PluginTable* table;
};

/* The plugin's settings page; lives as long as the plugin object. */
typedef struct VR08_SettingsPageTable {
    void (*FillPage)(VR08_SettingsPage* self, VR08_PageView* view);
    bool (*ValidatePage)(VR08_SettingsPage* self);
    bool (*GetFlag)(VR08_SettingsPage* self);
    void (*ApplyPage)(VR08_SettingsPage* self);
    void (*Notify)(VR08_SettingsPage* self);
} VR08_SettingsPageTable;
struct VR08_SettingsPage {
    const VR08_SettingsPageTable* table;
};

/* The host's objects. A slot named Reserved is never called by the module. */
typedef struct VR08_SettingsReaderTable {
    void (*Reserved0)(VR08_SettingsReader* self);
    int32_t (*ReadInt)(VR08_SettingsReader* self, const wchar_t* key, int32_t defaultValue);
} VR08_SettingsReaderTable;
struct VR08_SettingsReader {
    const VR08_SettingsReaderTable* table;
};

typedef struct VR08_SettingsWriterTable {
    void (*Reserved0)(VR08_SettingsWriter* self);
    bool (*WriteInt)(VR08_SettingsWriter* self, const wchar_t* key, int32_t value);
} VR08_SettingsWriterTable;
struct VR08_SettingsWriter {
    const VR08_SettingsWriterTable* table;
};

typedef struct VR08_PageViewTable {
    void (*SetTitle)(VR08_PageView* self, const wchar_t* title);
    void (*AddRow)(VR08_PageView* self, int row, bool flag, const wchar_t* label,
                   const wchar_t* value);
    void (*Reserved2)(VR08_PageView* self);
    /* Stores a new BSTR from SysAllocString in *text; the module frees it. */
    void (*GetRowText)(VR08_PageView* self, int row, BSTR* text);
    void (*Reserved4)(VR08_PageView* self);
    void (*ShowMessage)(VR08_PageView* self, const wchar_t* text, const wchar_t* caption);
} VR08_PageViewTable;
struct VR08_PageView {
    const VR08_PageViewTable* table;
};

typedef struct VR08_FileEnumeratorTable {
    bool (*HasCurrent)(VR08_FileEnumerator* self);
    void (*MoveNext)(VR08_FileEnumerator* self);
    const wchar_t* (*GetCurrent)(VR08_FileEnumerator* self);
    void (*Reset)(VR08_FileEnumerator* self);
} VR08_FileEnumeratorTable;
struct VR08_FileEnumerator {
    const VR08_FileEnumeratorTable* table;
};

typedef struct VR08_ImportTargetTable {
    /* One reference, which the module releases. */
    VR08_ConverterFactory* (*GetConverterFactory)(VR08_ImportTarget* self);
    void (*BeginFile)(VR08_ImportTarget* self, const wchar_t* path);
    void (*SetCurrentLine)(VR08_ImportTarget* self, int line);
    void (*ReportError)(VR08_ImportTarget* self, const wchar_t* message);
    void (*SetProgress)(VR08_ImportTarget* self, float percent);
    void (*SetPointValueA)(VR08_ImportTarget* self, double value);
    void (*SetPointValueB)(VR08_ImportTarget* self, double value);
    void (*SetPointValueC)(VR08_ImportTarget* self, double value);
    void (*SetCode)(VR08_ImportTarget* self, const wchar_t* code);
    void (*BeginStation)(VR08_ImportTarget* self, const wchar_t* name);
    void (*SetDate)(VR08_ImportTarget* self, const wchar_t* date);
    void (*SetStationValue)(VR08_ImportTarget* self, double value);
    void (*BeginObservation)(VR08_ImportTarget* self, const wchar_t* name);
    void (*SetAngleB)(VR08_ImportTarget* self, double value);
    void (*SetAngleA)(VR08_ImportTarget* self, double value);
    void (*SetObservationValue)(VR08_ImportTarget* self, double value);
    void (*SetDistanceA)(VR08_ImportTarget* self, double value);
    void (*SetDistanceC)(VR08_ImportTarget* self, double value);
    void (*SetDistanceB)(VR08_ImportTarget* self, double value);
} VR08_ImportTargetTable;
struct VR08_ImportTarget {
    const VR08_ImportTargetTable* table;
};

typedef struct VR08_ConverterFactoryTable {
    void (*AddRef)(VR08_ConverterFactory* self);
    bool (*Release)(VR08_ConverterFactory* self);
    /* Each converter carries one reference, which the module releases. */
    VR08_Converter* (*CreateAngleConverter)(VR08_ConverterFactory* self, int kind);
    VR08_Converter* (*CreateDistanceConverter)(VR08_ConverterFactory* self, int kind);
} VR08_ConverterFactoryTable;
struct VR08_ConverterFactory {
    const VR08_ConverterFactoryTable* table;
};

/* An angle or distance converter: the two tables are alike. */
typedef struct VR08_ConverterTable {
    void (*AddRef)(VR08_Converter* self);
    bool (*Release)(VR08_Converter* self);
    bool (*Convert)(VR08_Converter* self, const wchar_t* text, double* result);
} VR08_ConverterTable;
struct VR08_Converter {
    const VR08_ConverterTable* table;
};

/* The module's one export, undecorated, with C linkage: a new plugin object
   holding one reference, which the caller gives back with Release. */
typedef VR08_Plugin* (*VR08_CreatePluginFunction)(void);
#define VR08_CREATE_PLUGIN_NAME "CreatePlugin"

#endif
