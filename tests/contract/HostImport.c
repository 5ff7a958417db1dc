/*
 * Plays the host during an import by offering an import target, a converter factory, converters
 * and a file enumerator, each a struct that starts with a pointer to a table of functions. A
 * caller picks a function by its slot and passes the struct as self; the function casts it back,
 * does its small job and writes to the shared CallLog. The target hands out factories and a
 * factory hands out converters, all taken from the fixed array in ImportHost, where their
 * reference counts remain readable after release. InitImportHost and InitFileEnumerator must run
 * before the structs are used.
 */
#include "HostImport.h"

#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "Check.h"

/* Slot orders of the host's tables. */
enum TargetSlot {
    /* The position is the contract: callers reach these functions by index, so inserting or
       sorting entries would send calls to the wrong function. Note that angle B comes before A and
       distance C before B. The last entry is no slot; its value, 19, sizes the table. */
    TARGET_GET_CONVERTER_FACTORY,
    TARGET_BEGIN_FILE,
    TARGET_SET_CURRENT_LINE,
    TARGET_REPORT_ERROR,
    TARGET_SET_PROGRESS,
    TARGET_SET_POINT_VALUE_A,
    TARGET_SET_POINT_VALUE_B,
    TARGET_SET_POINT_VALUE_C,
    TARGET_SET_CODE,
    TARGET_BEGIN_STATION,
    TARGET_SET_DATE,
    TARGET_SET_STATION_VALUE,
    TARGET_BEGIN_OBSERVATION,
    TARGET_SET_ANGLE_B,
    TARGET_SET_ANGLE_A,
    TARGET_SET_OBSERVATION_VALUE,
    TARGET_SET_DISTANCE_A,
    TARGET_SET_DISTANCE_C,
    TARGET_SET_DISTANCE_B,
    TARGET_SLOT_COUNT
};

/* Factory and converter tables both begin with these two slots, which is why their own entries
   start at 2. The target and the enumerator are not reference-counted and start at 0 with their
   own operations. */
enum RefCountedSlot { SLOT_ADD_REF, SLOT_RELEASE };
enum FactorySlot {
    FACTORY_CREATE_ANGLE_CONVERTER = 2,
    FACTORY_CREATE_DISTANCE_CONVERTER,
    FACTORY_SLOT_COUNT
};
enum ConverterSlot { CONVERTER_CONVERT = 2, CONVERTER_SLOT_COUNT };
enum EnumeratorSlot {
    FILES_HAS_CURRENT,
    FILES_MOVE_NEXT,
    FILES_GET_CURRENT,
    FILES_RESET,
    FILES_SLOT_COUNT
};

static CallLog* LogOf(void* target) { return ((ImportTarget*)target)->host->log; }

/* ---- reference-counted objects ---- */

static void ObjectAddRef(void* self) {
    HostObject* object = self;
    /* The two counters only grow, while references holds the balance. An AddRef undone by an extra
       Release leaves the balance right but still shows in addRefs and releases. */
    ++object->addRefs;
    ++object->references;
    LogCall(object->host->log, "AddRef %s", object->name);
}

static HostBoolResult ObjectRelease(void* self) {
    HostObject* object = self;
    ++object->releases;
    --object->references;
    LogCall(object->host->log, "Release %s", object->name);
    /* True only for the call that brings the balance to exactly 0; one Release too many makes it
       -1 and answers false. Nothing is freed, so such a call is still counted and logged. */
    return HostBool(object->references == 0);
}

/* Reads the whole text as a decimal number with '.' as the mark; refuses
   anything else, the empty text included. */
static HostBoolResult Convert(void* self, const wchar_t* text, double* result) {
    HostObject* converter = self;
    char heldBefore[48] = "";
    /* Puts a nonzero previous value of the caller's variable into the log, which shows whether it
       was cleared before the call. */
    if (*result != 0.0) snprintf(heldBefore, sizeof heldBefore, " (result held %.17g)", *result);
    wchar_t* end = NULL;
    double value = text[0] ? wcstod(text, &end) : 0.0;
    /* The empty text needs its own test: wcstod would stop at once on the terminator, which looks
       the same as having read everything. "12.5" ends on the terminator and is accepted; "12.5x"
       stops at the x and is refused. */
    bool converted = text[0] && *end == L'\0';
    /* After a refusal the caller's variable keeps what it held. */
    if (converted) *result = value;
    LogCall(converter->host->log, "Convert %s %s%s -> %s", converter->name, UTF8(text), heldBefore,
            converted ? "true" : "false");
    return HostBool(converted);
}

static AnyFn const kConverterTable[CONVERTER_SLOT_COUNT] = {
    [SLOT_ADD_REF] = (AnyFn)ObjectAddRef,
    [SLOT_RELEASE] = (AnyFn)ObjectRelease,
    [CONVERTER_CONVERT] = (AnyFn)Convert,
};

static HostObject* NewObject(ImportHost* host, AnyFn const* table, const char* kind) {
    /* Slots are not reused after a release, so the limit applies to all objects created since
       InitImportHost. The creating functions pass the null on and log it as "null". */
    if (host->objectCount == HOST_OBJECT_CAPACITY) {
        printf("more than %d host objects asked for\n", HOST_OBJECT_CAPACITY);
        return NULL;
    }
    HostObject* object = &host->objects[host->objectCount++];
    *object = (HostObject){.table = table, .host = host, .references = 1};
    /* The count has already been raised, so numbers start at 1, and they run across all kinds:
       factory#1, angle#2, distance#3. */
    snprintf(object->name, sizeof object->name, "%s#%d", kind, host->objectCount);
    return object;
}

static void* CreateAngleConverter(void* self, int kind) {
    HostObject* factory = self;
    HostObject* converter = NewObject(factory->host, kConverterTable, "angle");
    /* The kind is only logged; it does not change how the converter works, and angle and distance
       converters share one table. */
    LogCall(factory->host->log, "CreateAngleConverter %d -> %s", kind,
            converter ? converter->name : "null");
    return converter;
}

static void* CreateDistanceConverter(void* self, int kind) {
    HostObject* factory = self;
    HostObject* converter = NewObject(factory->host, kConverterTable, "distance");
    LogCall(factory->host->log, "CreateDistanceConverter %d -> %s", kind,
            converter ? converter->name : "null");
    return converter;
}

static AnyFn const kFactoryTable[FACTORY_SLOT_COUNT] = {
    [SLOT_ADD_REF] = (AnyFn)ObjectAddRef,
    [SLOT_RELEASE] = (AnyFn)ObjectRelease,
    [FACTORY_CREATE_ANGLE_CONVERTER] = (AnyFn)CreateAngleConverter,
    [FACTORY_CREATE_DISTANCE_CONVERTER] = (AnyFn)CreateDistanceConverter,
};

/* ---- the import target ---- */

static void* GetConverterFactory(void* self) {
    ImportTarget* target = self;
    /* Each call makes a new factory with its own reference and name, so asking twice leaves two
       objects to release. */
    HostObject* factory = NewObject(target->host, kFactoryTable, "factory");
    LogCall(target->host->log, "GetConverterFactory -> %s", factory ? factory->name : "null");
    return factory;
}

static void BeginFile(void* self, const wchar_t* path) {
    ImportHost* host = ((ImportTarget*)self)->host;
    size_t folderLength = wcslen(host->folder);
    if (wcsncmp(path, host->folder, folderLength) == 0)
        LogCall(host->log, "BeginFile <tmp>\\%s", UTF8(path + folderLength));
    else
        LogCall(host->log, "BeginFile %s", UTF8(path));
}

static void SetCurrentLine(void* self, int line) {
    LogCall(LogOf(self), "SetCurrentLine %d", line);
}

static void ReportError(void* self, const wchar_t* message) {
    LogCall(LogOf(self), "ReportError %s", UTF8(message));
}

static void SetProgress(void* self, float percent) {
    /* Nine significant digits are enough to tell any two floats apart; the double operations below
       use 17 for the same reason. */
    LogCall(LogOf(self), "SetProgress %.9g", (double)percent);
}

/* One function per text and per double operation, so that the log names the
   slot the module called. */
#define TEXT_OPERATION(Name)                            \
    static void Name(void* self, const wchar_t* text) { \
        LogCall(LogOf(self), #Name " %s", UTF8(text));  \
    }
#define VALUE_OPERATION(Name) \
    static void Name(void* self, double value) { LogCall(LogOf(self), #Name " %.17g", value); }

/* The macro turns the name into both the function and the start of its log line, so renaming one
   here also changes the logged text. */
TEXT_OPERATION(SetCode)
TEXT_OPERATION(BeginStation)
TEXT_OPERATION(SetDate)
TEXT_OPERATION(BeginObservation)
VALUE_OPERATION(SetPointValueA)
VALUE_OPERATION(SetPointValueB)
VALUE_OPERATION(SetPointValueC)
VALUE_OPERATION(SetStationValue)
VALUE_OPERATION(SetAngleB)
VALUE_OPERATION(SetAngleA)
VALUE_OPERATION(SetObservationValue)
VALUE_OPERATION(SetDistanceA)
VALUE_OPERATION(SetDistanceC)
VALUE_OPERATION(SetDistanceB)

static AnyFn const kTargetTable[TARGET_SLOT_COUNT] = {
    [TARGET_GET_CONVERTER_FACTORY] = (AnyFn)GetConverterFactory,
    [TARGET_BEGIN_FILE] = (AnyFn)BeginFile,
    [TARGET_SET_CURRENT_LINE] = (AnyFn)SetCurrentLine,
    [TARGET_REPORT_ERROR] = (AnyFn)ReportError,
    [TARGET_SET_PROGRESS] = (AnyFn)SetProgress,
    [TARGET_SET_POINT_VALUE_A] = (AnyFn)SetPointValueA,
    [TARGET_SET_POINT_VALUE_B] = (AnyFn)SetPointValueB,
    [TARGET_SET_POINT_VALUE_C] = (AnyFn)SetPointValueC,
    [TARGET_SET_CODE] = (AnyFn)SetCode,
    [TARGET_BEGIN_STATION] = (AnyFn)BeginStation,
    [TARGET_SET_DATE] = (AnyFn)SetDate,
    [TARGET_SET_STATION_VALUE] = (AnyFn)SetStationValue,
    [TARGET_BEGIN_OBSERVATION] = (AnyFn)BeginObservation,
    [TARGET_SET_ANGLE_B] = (AnyFn)SetAngleB,
    [TARGET_SET_ANGLE_A] = (AnyFn)SetAngleA,
    [TARGET_SET_OBSERVATION_VALUE] = (AnyFn)SetObservationValue,
    [TARGET_SET_DISTANCE_A] = (AnyFn)SetDistanceA,
    [TARGET_SET_DISTANCE_C] = (AnyFn)SetDistanceC,
    [TARGET_SET_DISTANCE_B] = (AnyFn)SetDistanceB,
};

void InitImportHost(ImportHost* host, CallLog* log, const wchar_t* folder) {
    host->log = log;
    host->folder = folder;
    /* The target, and later each object, points back to this host, so the struct must stay at its
       address once initialised. The object array needs no clearing, because NewObject overwrites a
       slot when it hands it out. */
    host->target = (ImportTarget){.table = kTargetTable, .host = host};
    host->objectCount = 0;
}

/* ---- the file enumerator ---- */

static HostBoolResult HasCurrent(void* self) {
    FileEnumerator* files = self;
    /* current is the index of the file on offer, and equal to count it means the end. With two
       files the answers are true at 0 and 1 and false at 2; an empty list answers false at once. */
    bool has = files->current < files->count;
    LogCall(files->log, "HasCurrent -> %s", has ? "true" : "false");
    return HostBool(has);
}

static void MoveNext(void* self) {
    FileEnumerator* files = self;
    LogCall(files->log, "MoveNext");
    if (files->current >= files->count) {
        /* The module went on after HasCurrent answered false: it reads more
           of the bool than AL, and would walk on for ever. */
        CHECK(false, "Import stops when HasCurrent answers false",
              "MoveNext past the last of %d files", files->count);
        /* The process ends here, so the log is printed now, while it can still show the calls that
           led up to this. */
        LogPrint(files->log);
        exit(1);
    }
    ++files->current;
}

static const wchar_t* GetCurrent(void* self) {
    FileEnumerator* files = self;
    LogCall(files->log, "GetCurrent");
    /* Past the end an empty path is returned instead of reading beyond the array. */
    return files->current < files->count ? files->paths[files->current] : L"";
}

static void Reset(void* self) {
    FileEnumerator* files = self;
    LogCall(files->log, "Reset");
    files->current = 0;
}

static AnyFn const kEnumeratorTable[FILES_SLOT_COUNT] = {
    [FILES_HAS_CURRENT] = (AnyFn)HasCurrent,
    [FILES_MOVE_NEXT] = (AnyFn)MoveNext,
    [FILES_GET_CURRENT] = (AnyFn)GetCurrent,
    [FILES_RESET] = (AnyFn)Reset,
};

/* The paths array is kept by pointer, not copied, so it must outlive the enumerator. The field
   current is not named in the initialiser and therefore starts at 0, on the first file. */
void InitFileEnumerator(FileEnumerator* files, CallLog* log, const wchar_t* const* paths,
                        int count) {
    *files =
        (FileEnumerator){.table = kEnumeratorTable, .log = log, .paths = paths, .count = count};
}
