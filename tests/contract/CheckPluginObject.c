/* The main table: reference counting, identity and the one setting. */
#include <stdio.h>
#include <string.h>

#include "Areas.h"
#include "Check.h"
#include "HostSettings.h"

/* ---- reference counting ---- */

typedef enum StepKind { STEP_END, STEP_ADD_REF, STEP_RELEASE, STEP_GET_INTERFACE } StepKind;

/* For STEP_RELEASE `expected` is the result (1 when the object died); for
   STEP_GET_INTERFACE it is 1 for the object itself, 0 for null. */
typedef struct Step {
    StepKind kind;
    int id;
    int expected;
} Step;

typedef struct CountScenario {
    const char* name;
    Step steps[10];
} CountScenario;

/* The count is not visible to a host; what Release answers shows it. Every
   scenario ends with the Release that destroys the object. */
static const CountScenario kCountScenarios[] = {
    {"the object comes with one reference", {{STEP_RELEASE, 0, 1}}},
    {"two references take two releases",
     {{STEP_ADD_REF, 0, 0}, {STEP_RELEASE, 0, 0}, {STEP_RELEASE, 0, 1}}},
    {"interfaces 0, 1 and 2 are the object, one reference each",
     {{STEP_GET_INTERFACE, 0, 1},
      {STEP_GET_INTERFACE, 1, 1},
      {STEP_GET_INTERFACE, 2, 1},
      {STEP_RELEASE, 0, 0},
      {STEP_RELEASE, 0, 0},
      {STEP_RELEASE, 0, 0},
      {STEP_RELEASE, 0, 1}}},
    {"interfaces 3 and -1 are refused without a reference",
     {{STEP_GET_INTERFACE, 3, 0}, {STEP_GET_INTERFACE, -1, 0}, {STEP_RELEASE, 0, 1}}},
};

void CheckReferenceCounting(const Module* module) {
    for (int s = 0; s < COUNT_OF(kCountScenarios); ++s) {
        const CountScenario* scenario = &kCountScenarios[s];
        void* plugin = NewPlugin(module);
        if (!CHECK(plugin != NULL, scenario->name, "CreatePlugin returned null")) continue;
        for (int i = 0; scenario->steps[i].kind != STEP_END; ++i) {
            const Step* step = &scenario->steps[i];
            char what[160];
            switch (step->kind) {
                case STEP_ADD_REF:
                    PluginAddRef(plugin);
                    break;
                case STEP_RELEASE:
                    snprintf(what, sizeof what, "%s: Release at step %d", scenario->name, i);
                    CHECK_INT(what, PluginRelease(plugin), step->expected);
                    break;
                case STEP_GET_INTERFACE:
                    snprintf(what, sizeof what, "%s: GetInterface(%d)", scenario->name, step->id);
                    CHECK_POINTER(what, PluginGetInterface(plugin, step->id),
                                  step->expected ? plugin : NULL);
                    break;
                case STEP_END:
                    break;
            }
        }
    }
}

/* ---- identity ---- */

static const GUID kIdentifier = {
    0x6A30664D, 0x8D34, 0x4EBF, {0x92, 0x71, 0xDC, 0x1F, 0x4F, 0xB6, 0x1D, 0x10}};

typedef struct GuidText {
    char text[40];
} GuidText;

static const char* FormatGuid(GuidText* out, const GUID* id) {
    snprintf(out->text, sizeof out->text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
             (unsigned long)id->Data1, id->Data2, id->Data3, id->Data4[0], id->Data4[1],
             id->Data4[2], id->Data4[3], id->Data4[4], id->Data4[5], id->Data4[6], id->Data4[7]);
    return out->text;
}

/* A BSTR result: its text, the length in its prefix, and freed here with
   the real SysFreeString, as the host frees it. */
static void CheckBstr(const char* operation, BSTR text, const wchar_t* expected) {
    char what[96];
    snprintf(what, sizeof what, "%s text", operation);
    if (CHECK_WIDE(what, text, expected)) {
        snprintf(what, sizeof what, "%s length prefix", operation);
        CHECK_INT(what, SysStringLen(text), (long long)wcslen(expected));
    }
    SysFreeString(text);
}

static void CheckIdentifier(const Module* module) {
    void* plugin = NewPlugin(module);
    GUID result;
    memset(&result, 0xCC, sizeof result);
    GUID* returned = PluginGetIdentifier(plugin, &result);
    GuidText seen, expected;
    bool pointerHeld =
        CHECK(returned == &result, "GetIdentifier(this, result) returns the result pointer",
              "saw %p; the result buffer is at %p, the object at %p", (void*)returned,
              (void*)&result, plugin);
    bool valueHeld = CHECK(memcmp(&result, &kIdentifier, sizeof result) == 0,
                           "GetIdentifier(this, result) fills the result", "saw %s, expected %s",
                           FormatGuid(&seen, &result), FormatGuid(&expected, &kIdentifier));
    if (!pointerHeld || !valueHeld) {
        /* A module that took the result pointer from the first argument
           wrote the GUID over the object itself; calling it again would
           only crash and hide the checks that follow. */
        printf("    the object at %p is left as it is (its first bytes now: %s)\n", plugin,
               FormatGuid(&seen, (const GUID*)plugin));
        return;
    }
    CHECK_INT("Release after GetIdentifier", PluginRelease(plugin), 1);
}

void CheckIdentity(const Module* module) {
    void* plugin = NewPlugin(module);
    BSTR name = PluginGetName(plugin);
    BSTR description = PluginGetDescription(plugin);
    CHECK(name != description || !name, "GetName and GetDescription return separate BSTRs",
          "both are %p", (void*)name);
    CheckBstr("GetName", name, L"VR08");
    CheckBstr("GetDescription", description, L"VR08");
    CheckBstr("GetFileFilter", PluginGetFileFilter(plugin), L"*.txt");
    CHECK_INT("GetNumber", PluginGetNumber(plugin), 1);
    CHECK_INT("Release after the identity calls", PluginRelease(plugin), 1);
    CheckIdentifier(module);
}

/* ---- the setting ---- */

typedef struct SettingsCase {
    const char* name;
    bool load;         /* LoadSettings before SaveSettings */
    bool readerStores; /* else ReadInt answers the default it is given */
    int32_t stored;
    bool writerAnswer; /* what WriteInt returns; SaveSettings passes it on */
    int32_t written;   /* what WriteInt must receive */
} SettingsCase;

/* clang-format off */
static const SettingsCase kSettingsCases[] = {
    /* name                               load   stores stored  answer  written */
    {"without LoadSettings",              false, false,  0,     true,   19},
    {"WriteInt's false passes through",   false, false,  0,     false,  19},
    {"nothing stored: the default",       true,  false,  0,     true,   19},
    {"stored 0 is kept as read",          true,  true,   0,     true,   0},
    {"stored 40 is kept as read",         true,  true,   40,    true,   40},
    {"stored -5 is kept as read",         true,  true,   -5,    true,   -5},
};
/* clang-format on */

void CheckSettings(const Module* module) {
    for (int c = 0; c < COUNT_OF(kSettingsCases); ++c) {
        const SettingsCase* row = &kSettingsCases[c];
        CallLog log;
        LogClear(&log);
        HostSettingsReader reader;
        InitSettingsReader(&reader, &log);
        reader.hasStoredValue = row->readerStores;
        reader.storedValue = row->stored;
        HostSettingsWriter writer;
        InitSettingsWriter(&writer, &log);
        writer.answer = row->writerAnswer;

        void* plugin = NewPlugin(module);
        if (row->load) PluginLoadSettings(plugin, &reader);
        MsvcBool saved = PluginSaveSettings(plugin, &writer);
        CHECK_INT("Release after the settings calls", PluginRelease(plugin), 1);

        char what[128];
        snprintf(what, sizeof what, "%s: SaveSettings result", row->name);
        CHECK_INT(what, saved, row->writerAnswer);
        char written[64];
        snprintf(written, sizeof written, "WriteInt CodeStartPos %d", (int)row->written);
        const char* const expected[] = {"ReadInt CodeStartPos 19", written};
        snprintf(what, sizeof what, "%s: calls on the reader and writer", row->name);
        if (row->load)
            CHECK_LINES(what, &log, expected, 2);
        else
            CHECK_LINES(what, &log, expected + 1, 1);
    }
}
