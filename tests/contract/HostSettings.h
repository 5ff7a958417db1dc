/* The host's settings reader and writer, built in C. Lent to the module for
   one call; the module may call only the second slot of each. */
#ifndef VR08_CONTRACT_HOST_SETTINGS_H
#define VR08_CONTRACT_HOST_SETTINGS_H

#include <stdbool.h>
#include <stdint.h>

#include "Abi.h"
#include "CallLog.h"

typedef struct HostSettingsReader {
    AnyFn const* table;
    CallLog* log;
    bool hasStoredValue; /* else ReadInt answers the default it is given */
    int32_t storedValue;
} HostSettingsReader;

typedef struct HostSettingsWriter {
    AnyFn const* table;
    CallLog* log;
    bool answer; /* what WriteInt returns */
} HostSettingsWriter;

void InitSettingsReader(HostSettingsReader* reader, CallLog* log);
void InitSettingsWriter(HostSettingsWriter* writer, CallLog* log);

#endif
