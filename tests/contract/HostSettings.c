/*
 * Plays the host's settings reader and writer as plain C structs that carry a table of functions.
 * A call through a slot casts self back to its struct, logs itself and answers from the struct's
 * fields, so a test sets those fields after Init and reads the log once the call is over.
 */
#include "HostSettings.h"

#include "CallLog.h"

static void ReaderReservedSlot(void* self) {
    LogCall(((HostSettingsReader*)self)->log, "reader slot 0");
}

static HostIntResult ReadInt(void* self, const wchar_t* key, int32_t defaultValue) {
    HostSettingsReader* reader = self;
    LogCall(reader->log, "ReadInt %s %d", UTF8(key), (int)defaultValue);
    return HostInt(reader->hasStoredValue ? reader->storedValue : defaultValue);
}

static void WriterReservedSlot(void* self) {
    LogCall(((HostSettingsWriter*)self)->log, "writer slot 0");
}

static HostBoolResult WriteInt(void* self, const wchar_t* key, int32_t value) {
    HostSettingsWriter* writer = self;
    LogCall(writer->log, "WriteInt %s %d", UTF8(key), (int)value);
    return HostBool(writer->answer);
}

/* ReadInt and WriteInt must stay at index 1; a reordered table would still compile. */
static AnyFn const kReaderTable[] = {(AnyFn)ReaderReservedSlot, (AnyFn)ReadInt};
static AnyFn const kWriterTable[] = {(AnyFn)WriterReservedSlot, (AnyFn)WriteInt};

void InitSettingsReader(HostSettingsReader* reader, CallLog* log) {
    *reader = (HostSettingsReader){.table = kReaderTable, .log = log};
}

void InitSettingsWriter(HostSettingsWriter* writer, CallLog* log) {
    *writer = (HostSettingsWriter){.table = kWriterTable, .log = log, .answer = true};
}
