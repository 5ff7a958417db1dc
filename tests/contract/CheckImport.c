/* Import through a host built in C: three files (one with a station and an
   observation of each subtype, one that does not exist, one without
   records), every host call in order, every host object released once. */
#include <stdio.h>
#include <string.h>

#include "Areas.h"
#include "Check.h"
#include "HostImport.h"

/* Distance unit code '0' (millimetres) on the station and on subtypes 1 and
   3: the host converter's numbers arrive divided by 1000. Angles are never
   divided. The angle fields of subtype 0 need normalising: a space goes, a
   grave accent between quotation marks becomes a full stop. */
static const char kRecords[] =
    "ST0|ST1|00000|%15.03.2012 ABCDEFG|1500|2500|x|4500|\n"
    "N0||20110|%01.02.2003|10|1 2.5|\"3`5\"|77|88\n"
    "P1|N1|21200|X|1000|45|90|2000|\n"
    "P2||22x1x|%05.06.2007|7|100|200|300|\n"
    "P3|N3|23x0x|%09.10.2011 ABCDEFGHIJ|5000|10|20|30000|40000|50000\n";

/* This file opens but yields no record. Unlike the missing one it gets its converters, a current
   line and full progress before the format error, with SetCurrentLine -1 just ahead of that. */
static const char kNoRecords[] = "not a record\n";

/* Object numbers run on over all kinds and files, so one converter more or less renumbers every
   object after it: the first file uses 1 to 11, the third starts at factory#12. A new converter is
   asked for before the old one of its kind is released. A field the converter refuses, such as the
   station's x, gets no setter line. Progress goes by record: five records give 20, 40, 60, 80 and
   100, and the end of the file adds one more 100. */
static const char* const kExpected[] = {
    "Reset",
    "HasCurrent -> true",
    "GetCurrent",
    "BeginFile <tmp>\\records.txt",
    "GetConverterFactory -> factory#1",
    "CreateAngleConverter 1 -> angle#2",
    "CreateDistanceConverter 0 -> distance#3",
    /* station, millimetres */
    "SetCurrentLine 0",
    "CreateAngleConverter 1 -> angle#4",
    "Release angle#2",
    "CreateDistanceConverter 0 -> distance#5",
    "Release distance#3",
    "BeginStation ST1",
    "Convert distance#5 1500 -> true",
    "SetStationValue 1.5",
    "Convert distance#5 2500 -> true",
    "SetPointValueA 2.5",
    "Convert distance#5 x -> false",
    "Convert distance#5 4500 -> true",
    "SetPointValueC 4.5",
    "SetDate 20120315",
    "SetCode G",
    "SetProgress 20",
    /* observation, subtype 0, gon, plain distances */
    "SetCurrentLine 1",
    "CreateAngleConverter 3 -> angle#6",
    "Release angle#4",
    "CreateDistanceConverter 0 -> distance#7",
    "Release distance#5",
    "BeginObservation N0",
    "Convert distance#7 10 -> true",
    "SetObservationValue 10",
    "Convert angle#6 12.5 -> true",
    "SetAngleA 12.5",
    "Convert angle#6 3.5 -> true",
    "SetAngleB 3.5",
    "SetDate 20030201",
    "SetProgress 40",
    /* observation, subtype 1, decimal degrees, millimetres */
    "SetCurrentLine 2",
    "CreateAngleConverter 4 -> angle#8",
    "Release angle#6",
    "CreateDistanceConverter 0 -> distance#9",
    "Release distance#7",
    "BeginObservation N1",
    "Convert distance#9 1000 -> true",
    "SetObservationValue 1",
    "Convert angle#8 45 -> true",
    "SetAngleA 45",
    "Convert angle#8 90 -> true",
    "SetAngleB 90",
    "Convert distance#9 2000 -> true",
    "SetDistanceA 2",
    "SetProgress 60",
    /* observation, subtype 2, angle converter kept, plain distances */
    "SetCurrentLine 3",
    "CreateDistanceConverter 0 -> distance#10",
    "Release distance#9",
    "BeginObservation P2",
    "Convert distance#10 7 -> true",
    "SetObservationValue 7",
    "Convert distance#10 100 -> true",
    "SetPointValueA 100",
    "Convert distance#10 200 -> true",
    "SetPointValueB 200",
    "Convert distance#10 300 -> true",
    "SetPointValueC 300",
    "SetDate 20070605",
    "SetProgress 80",
    /* observation, subtype 3, millimetres */
    "SetCurrentLine 4",
    "CreateDistanceConverter 0 -> distance#11",
    "Release distance#10",
    "BeginObservation N3",
    "Convert distance#11 5000 -> true",
    "SetObservationValue 5",
    "Convert angle#8 10 -> true",
    "SetAngleA 10",
    "Convert angle#8 20 -> true",
    "SetAngleB 20",
    "Convert distance#11 30000 -> true",
    "SetDistanceA 30",
    "Convert distance#11 40000 -> true",
    "SetDistanceB 40",
    "Convert distance#11 50000 -> true",
    "SetDistanceC 50",
    "SetDate 20111009",
    "SetCode GHIJ",
    "SetProgress 100",
    "SetProgress 100",
    "Release distance#11",
    "Release angle#8",
    "Release factory#1",
    "MoveNext",
    /* a file that does not open */
    "HasCurrent -> true",
    "GetCurrent",
    "BeginFile <tmp>\\missing.txt",
    "ReportError Ошибка при открытии файла",
    "MoveNext",
    /* a file without records */
    "HasCurrent -> true",
    "GetCurrent",
    "BeginFile <tmp>\\no-records.txt",
    "GetConverterFactory -> factory#12",
    "CreateAngleConverter 1 -> angle#13",
    "CreateDistanceConverter 0 -> distance#14",
    "SetCurrentLine 0",
    "SetProgress 100",
    "SetProgress 100",
    "SetCurrentLine -1",
    "ReportError Неизвестный формат файла",
    "Release distance#14",
    "Release angle#13",
    "Release factory#12",
    "MoveNext",
    "HasCurrent -> false",
};

/* The temporary path takes up to MAX_PATH characters. The folder name adds at most 25 with a
   ten-digit process id, the longest file name 14 and the null 1, which is 40 of the 64. */
enum { PATH_CAPACITY = MAX_PATH + 64 };

typedef struct Fixture {
    wchar_t folder[PATH_CAPACITY]; /* ends in a backslash */
    wchar_t records[PATH_CAPACITY];
    /* Named but never created, so that opening it fails. */
    wchar_t missing[PATH_CAPACITY];
    wchar_t noRecords[PATH_CAPACITY];
} Fixture;

/* The bytes exactly as given: no text-mode translation on the way out. */
static bool WriteBytes(const wchar_t* path, const char* bytes) {
    HANDLE file =
        CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    /* strlen leaves out the terminating null, so the file ends with the last line feed. */
    BOOL ok = WriteFile(file, bytes, (DWORD)strlen(bytes), &written, NULL);
    /* The share mode above is 0, so the import could not open the file while this handle is open. */
    CloseHandle(file);
    /* A short write counts as a failure too; a cut record would otherwise show up as a puzzling
       difference in the calls. */
    return ok && written == strlen(bytes);
}

static bool MakeFixture(Fixture* fixture) {
    wchar_t temp[MAX_PATH + 1];
    DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    /* Zero is a failure, and a length above MAX_PATH means that the path did not fit and temp
       holds nothing usable. */
    if (length == 0 || length > MAX_PATH) return false;
    /* The temporary path already ends in a backslash. The process id keeps two runs at the same
       time out of each other's files. */
    swprintf(fixture->folder, PATH_CAPACITY, L"%lsvr08-contract-%lu\\", temp,
             GetCurrentProcessId());
    swprintf(fixture->records, PATH_CAPACITY, L"%lsrecords.txt", fixture->folder);
    swprintf(fixture->missing, PATH_CAPACITY, L"%lsmissing.txt", fixture->folder);
    swprintf(fixture->noRecords, PATH_CAPACITY, L"%lsno-records.txt", fixture->folder);
    /* A folder left behind under the same process id is used again; CREATE_ALWAYS then replaces
       the files in it. */
    if (!CreateDirectoryW(fixture->folder, NULL) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    return WriteBytes(fixture->records, kRecords) && WriteBytes(fixture->noRecords, kNoRecords);
}

/* The files go first, since RemoveDirectoryW removes only an empty folder. */
static void RemoveFixture(const Fixture* fixture) {
    DeleteFileW(fixture->records);
    DeleteFileW(fixture->noRecords);
    RemoveDirectoryW(fixture->folder);
}

/* Makes one check per object, so a failure names the object. No release is a leak and two are one
   too many; neither passes as 1. */
static void CheckLedger(const ImportHost* host) {
    for (int i = 0; i < host->objectCount; ++i) {
        const HostObject* object = &host->objects[i];
        CHECK(object->releases == 1 && object->addRefs == 0,
              "every host object is released exactly once and never AddRef'd",
              "%s: %d releases, %d AddRefs, %d references left", object->name, object->releases,
              object->addRefs, object->references);
    }
}

void CheckImport(const Module* module) {
    Fixture fixture;
    if (!CHECK(MakeFixture(&fixture), "writing the import files", "error %lu", GetLastError()))
        return;

    CallLog log;
    LogClear(&log);
    ImportHost host;
    /* The host and the file enumerator write to the same log, so that MoveNext and the converter
       calls can be compared as one sequence. The folder is handed over because its name changes
       from run to run, while the expected lines say <tmp>. */
    InitImportHost(&host, &log, fixture.folder);
    /* The missing file stands in the middle: the third is reached only if a file that does not
       open leaves the import running. */
    const wchar_t* const paths[] = {fixture.records, fixture.missing, fixture.noRecords};
    FileEnumerator files;
    InitFileEnumerator(&files, &log, paths, COUNT_OF(paths));

    void* plugin = NewPlugin(module);
    PluginImport(plugin, &files, &host.target);
    /* The plugin goes before the comparison, so a host call or a release made as late as this is
       still in the log and the ledger. */
    CHECK_INT("Release after Import", PluginRelease(plugin), 1);

    /* How fields of the records turn into expected lines: %15.03.2012 becomes 20120315. The text
       after the date loses its first six characters, so ABCDEFG gives G and ABCDEFGHIJ gives GHIJ.
       The second name is the one begun, N1 for P1|N1, unless it is empty, as in P2||, which gives
       P2. */
    CHECK_LINES("Import: the host's calls in order", &log, kExpected, COUNT_OF(kExpected));
    CheckLedger(&host);
    /* Reached after failed checks as well, since they only report and return. */
    RemoveFixture(&fixture);
}
