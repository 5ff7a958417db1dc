/* The host's side of an import, built in C: the file enumerator, the import
   target, the converter factory and the converters. Every call is logged;
   the reference-counted objects keep a ledger of what was done to them. */
#ifndef VR08_CONTRACT_HOST_IMPORT_H
#define VR08_CONTRACT_HOST_IMPORT_H

#include <wchar.h>

#include "Abi.h"
#include "CallLog.h"

enum { HOST_OBJECT_CAPACITY = 64 };

typedef struct ImportHost ImportHost;

/* A factory or converter. Each leaves the host with one reference, which
   the module must give back exactly once and never add to. */
typedef struct HostObject {
    AnyFn const* table;
    ImportHost* host;
    char name[32]; /* "factory#1", "angle#2": kind and order of creation */
    int references;
    int addRefs;
    int releases;
} HostObject;

typedef struct ImportTarget {
    AnyFn const* table;
    ImportHost* host;
} ImportTarget;

struct ImportHost {
    CallLog* log;
    /* Paths under this folder are logged as "<tmp>\" and the rest. */
    const wchar_t* folder;
    ImportTarget target;
    int objectCount;
    HostObject objects[HOST_OBJECT_CAPACITY];
};

typedef struct FileEnumerator {
    AnyFn const* table;
    CallLog* log;
    const wchar_t* const* paths;
    int count;
    int current;
} FileEnumerator;

void InitImportHost(ImportHost* host, CallLog* log, const wchar_t* folder);
void InitFileEnumerator(FileEnumerator* files, CallLog* log, const wchar_t* const* paths,
                        int count);

#endif
