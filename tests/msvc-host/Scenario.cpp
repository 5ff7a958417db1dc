/*
 * Writes and deletes two small import files, runs one import over both, and takes the settings
 * page through one round. The files have fixed relative names, so WriteImportFiles has to run in
 * the same directory before ImportBoth, and DeleteImportFiles after it. ImportBoth copies the
 * target's totals into a summary that == can compare with that of another run.
 */
#include "Scenario.h"

namespace {

const char kRecords[] =
    "head\r\n"
    "S||00000|%01.02.2003 abcdefKERB|1|2|3|4|\r\n"
    "A|P|23110|C|4|5|6|7|8|9\r\n"
    "A|P|21200||4|5|6|7|\r\n";
const char kNoRecords[] = "no records here\r\n";

bool WriteText(const wchar_t* path, const char* text) {
    constexpr DWORD kGenericWrite = 0x40000000;
    constexpr DWORD kCreateAlways = 2;
    constexpr DWORD kNormal = 0x80;
    HANDLE file = CreateFileW(path, kGenericWrite, 0, nullptr, kCreateAlways, kNormal, nullptr);
    // CreateFileW reports failure as -1, not as null.
    if (file == reinterpret_cast<HANDLE>(-1)) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
    CloseHandle(file);
    return ok;
}

}  // namespace

const wchar_t* const kImportFiles[2] = {L"msvc-host-records.txt", L"msvc-host-no-records.txt"};

void WriteImportFiles() {
    if (!WriteText(kImportFiles[0], kRecords) || !WriteText(kImportFiles[1], kNoRecords))
        printf("FAIL: cannot write the import files (error %u)\n", GetLastError());
}

bool DeleteImportFiles() {
    // Both deletions run before the results are joined, so a failure on the first file still lets
    // the second be deleted.
    const bool first = DeleteFileW(kImportFiles[0]);
    const bool second = DeleteFileW(kImportFiles[1]);
    return first && second;
}

bool ImportSummary::operator==(const ImportSummary& other) const {
    return calls == other.calls && files == other.files && stations == other.stations &&
           observations == other.observations && values == other.values && errors == other.errors &&
           digest == other.digest;
}

ImportSummary ImportBoth(IGroundBasedMIP* plugin) {
    Target target;
    FileList files(kImportFiles, 2);
    // The injection's call counter runs on across imports, so only the difference belongs to this
    // one: 40 before and 55 after gives 15.
    const int before = gInjection.calls;
    plugin->Import(&files, &target);
    ImportSummary summary;
    summary.calls = gInjection.calls - before;
    summary.files = target.files;
    summary.stations = target.stations;
    summary.observations = target.observations;
    summary.values = target.values;
    summary.errors = target.errors;
    summary.digest = target.digest;
    return summary;
}

void PageRound(IGroundBasedMIP* plugin, Settings& settings, View& view) {
    plugin->LoadSettings(&settings);
    IPropertyListViewController* page = plugin->GetSettingsPage();
    page->FillPage(&view);
    view.rowText = L"abc";
    page->ValidatePage();
    // The accepted text has to be in place before ApplyPage, which fails while the row holds
    // "abc".
    view.rowText = L"12";
    page->ValidatePage();
    page->ApplyPage();
    plugin->SaveSettings(&settings);
}
