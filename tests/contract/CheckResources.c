/* The module's resources read back through Win32, as Windows (or a host)
   reads them: the string table, the version resource and the manifest. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "Areas.h"
#include "Check.h"

#include <winver.h> /* after windows.h, which Areas.h brings */

typedef struct StringCase {
    UINT id;
    const wchar_t* text; /* null: the id has no text */
} StringCase;

/* String resources are stored in blocks of sixteen ids, and the block number is id / 16 + 1. Ids
   100 to 107 therefore all fall in block 7 (96 to 111), while id 1 falls in block 1, so the three
   null rows cover two different ways for a text to be absent. */
static const StringCase kStrings[] = {
    {101, L"Ошибка при открытии файла"},
    {102, L"Неизвестный формат файла"},
    {103, L"Настройка чтения кода"},
    {104, L"Начальная позиция кода"},
    {105, L"Ошибка"},
    {106, L"Позиция должна быть числом в интервале от 1 до 39"},
    {100, NULL}, /* empty entries of the same block */
    {107, NULL},
    {1, NULL}, /* a block that does not exist */
};

void CheckStringTable(const Module* module) {
    for (int c = 0; c < COUNT_OF(kStrings); ++c) {
        const StringCase* row = &kStrings[c];
        /* Starts as an empty string so that the message for a missing id has terminated text to
           print even when nothing was copied. */
        wchar_t text[256] = L"";
        int length = LoadStringW(module->handle, row->id, text, COUNT_OF(text));
        char what[64];
        snprintf(what, sizeof what, "LoadStringW(%u)", row->id);
        if (row->text) {
            CHECK_WIDE(what, text, row->text);
            /* The result counts code units without the terminator, so units stored after an
               embedded null would show up here as a larger length. */
            CHECK_INT(what, length, (long long)wcslen(row->text));
        } else {
            CHECK(length == 0, what, "saw %d code units \"%s\", expected none", length, UTF8(text));
        }
    }
}

typedef struct VersionText {
    const wchar_t* name;
    const wchar_t* value;
} VersionText;

static const VersionText kVersionTexts[] = {
    {L"FileVersion", L"1.00.0008"},
    {L"ProductVersion", L"1.00.0008"},
    {L"FileDescription", L"Модуль импорта данных"},
    {L"InternalName", L"VR08"},
    {L"OriginalFilename", L"VR08.dll"},
};

static void CheckFixedInfo(const void* data) {
    VS_FIXEDFILEINFO* fixed = NULL;
    UINT size = 0;
    /* The answer points into data, so it is not freed here and is valid only while the caller
       keeps that block. The size test comes before the fields are read. */
    if (!CHECK(VerQueryValueW(data, L"\\", (void**)&fixed, &size) && size >= sizeof *fixed,
               "VerQueryValueW(\"\\\") finds the fixed information", "size %u", size))
        return;
    CHECK_INT("fixed information signature", fixed->dwSignature, 0xFEEF04BD);
    /* MAKELONG takes the low word first, so the major number is the second argument: MAKELONG(0,
       1) is 0x00010000, read as 1.0. Together with the next value, 0x00080000, the version is
       1.0.8.0. */
    CHECK_INT("file version 1.0", fixed->dwFileVersionMS, MAKELONG(0, 1));
    CHECK_INT("file version .8.0", fixed->dwFileVersionLS, MAKELONG(0, 8));
    CHECK_INT("product version 1.0", fixed->dwProductVersionMS, MAKELONG(0, 1));
    CHECK_INT("product version .8.0", fixed->dwProductVersionLS, MAKELONG(0, 8));
    CHECK_INT("operating system", fixed->dwFileOS, VOS__WINDOWS32);
    CHECK_INT("file type", fixed->dwFileType, VFT_DLL);
}

static void CheckTranslation(const void* data) {
    WORD* translation = NULL;
    UINT size = 0;
    /* The size is in bytes: one language word and one code page word make 4, and a second
       translation would make it 8. */
    if (!CHECK(VerQueryValueW(data, L"\\VarFileInfo\\Translation", (void**)&translation, &size) &&
                   size == 4,
               "one translation", "size %u", size))
        return;
    CHECK_INT("translation language", translation[0], 0x0419);
    /* 1200 is 0x04B0 in hexadecimal. Language and code page together give the key 041904B0 under
       which CheckVersionTexts looks up its texts, so these values must change together. */
    CHECK_INT("translation code page", translation[1], 1200);
}

static void CheckVersionTexts(const void* data) {
    for (int c = 0; c < COUNT_OF(kVersionTexts); ++c) {
        wchar_t query[96];
        swprintf(query, COUNT_OF(query), L"\\StringFileInfo\\041904B0\\%ls", kVersionTexts[c].name);
        wchar_t* value = NULL;
        UINT size = 0;
        char what[96];
        snprintf(what, sizeof what, "version text %s", UTF8(kVersionTexts[c].name));
        if (CHECK(VerQueryValueW(data, query, (void**)&value, &size), what, "not found"))
            CHECK_WIDE(what, value, kVersionTexts[c].value);
    }
}

void CheckVersionResource(const Module* module) {
    wchar_t path[MAX_PATH];
    /* The version functions read a file by its path, not a loaded module, so the path is taken
       from the handle under test. */
    GetModuleFileNameW(module->handle, path, MAX_PATH);
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    if (!CHECK(size > 0, "GetFileVersionInfoSizeW", "no version resource in %s (error %lu)",
               UTF8(path), GetLastError()))
        return;
    void* data = malloc(size);
    if (CHECK(GetFileVersionInfoW(path, 0, size, data), "GetFileVersionInfoW", "error %lu",
              GetLastError())) {
        /* All three checks follow pointers into data, so they must finish before the free below. */
        CheckFixedInfo(data);
        CheckTranslation(data);
        CheckVersionTexts(data);
    }
    free(data);
}

void CheckManifest(const Module* module) {
    /* Id 2 is the one Windows uses for the manifest of a DLL; an executable has its manifest under
       id 1. */
    HRSRC found =
        FindResourceW(module->handle, MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    if (!CHECK(found != NULL, "manifest resource 2", "FindResourceW: error %lu", GetLastError()))
        return;
    DWORD size = SizeofResource(module->handle, found);
    const char* bytes = LockResource(LoadResource(module->handle, found));
    /* Resource bytes carry no terminator. The extra zeroed byte ends the text for strstr and %s,
       and if the resource could not be loaded the text stays empty and both checks fail. Only this
       copy is freed; the resource memory belongs to the module. */
    char* text = calloc(size + 1, 1);
    if (bytes) memcpy(text, bytes, size);
    CHECK(strstr(text, "level=\"asInvoker\"") != NULL, "manifest asks for asInvoker",
          "manifest:\n%s", text);
    CHECK(strstr(text, "uiAccess=\"false\"") != NULL, "manifest has uiAccess false",
          "manifest:\n%s", text);
    free(text);
}
