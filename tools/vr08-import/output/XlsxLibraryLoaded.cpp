/*
 * Opens the XLSX library at run time and looks up by name each function the writer calls. The
 * first call of Xlsx() constructs one LoadedXlsxLibrary, which opens the library through Load and
 * then fills its table through Find. Either step throws XlsxError on failure, so no caller gets a
 * half-filled table.
 */
#include "tools/vr08-import/output/XlsxLibrary.h"

#include <cstring>
#include <string>

#include "tools/vr08-import/output/RecordWriter.h"

namespace ReferenceHost {
namespace {

Platform::UniqueLibrary Load(const char* soname) {
    std::string reason;
    Platform::UniqueLibrary library = Platform::LoadSystemLibrary(soname, reason);
    if (!library)
        throw XlsxError(std::string(soname) + ", which writes XLSX, cannot be loaded: " + reason);
    return library;
}

template <class Function>
void Find(const Platform::UniqueLibrary& library, const char* soname, const char* name,
          Function& function) {
    std::string reason;
    void* address = Platform::FindExport(library, name, reason);
    if (!address) throw XlsxError(std::string(soname) + " has no " + name + ": " + reason);
    // A cast from an object pointer to a function pointer is only conditionally supported in C++,
    // so the address is copied as bytes, which needs both pointers to be of one size.
    static_assert(sizeof function == sizeof address);
    std::memcpy(&function, &address, sizeof function);
}

}  // namespace

LoadedXlsxLibrary::LoadedXlsxLibrary(const char* soname) : library_(Load(soname)) {
    // The compiler cannot tell whether a string names the same function as its member: a
    // mismatched pair would call through the wrong type. A table entry without a line here would
    // stay null.
    XlsxFunctions& f = functions_;
    Find(library_, soname, "workbook_new_opt", f.workbook_new_opt);
    Find(library_, soname, "workbook_set_properties", f.workbook_set_properties);
    Find(library_, soname, "workbook_add_worksheet", f.workbook_add_worksheet);
    Find(library_, soname, "workbook_add_format", f.workbook_add_format);
    Find(library_, soname, "workbook_close", f.workbook_close);
    Find(library_, soname, "format_set_num_format", f.format_set_num_format);
    Find(library_, soname, "format_set_bold", f.format_set_bold);
    Find(library_, soname, "worksheet_set_column", f.worksheet_set_column);
    Find(library_, soname, "worksheet_freeze_panes", f.worksheet_freeze_panes);
    Find(library_, soname, "worksheet_autofilter", f.worksheet_autofilter);
    Find(library_, soname, "worksheet_write_string", f.worksheet_write_string);
    Find(library_, soname, "worksheet_write_number", f.worksheet_write_number);
    Find(library_, soname, "worksheet_write_datetime", f.worksheet_write_datetime);
    Find(library_, soname, "lxw_strerror", f.lxw_strerror);
}

// If the constructor throws, the static counts as not yet made, and the next call tries again.
const XlsxFunctions& Xlsx() {
    // The soname of the library the build compiled against
    // (cmake/Xlsxwriter.cmake reads it from the one pkg-config found),
    // searched for as the dynamic loader searches for any library a program
    // needs, never in the working folder.
    static const LoadedXlsxLibrary library(VR08_XLSXWRITER_SONAME);
    return library.Functions();
}

}  // namespace ReferenceHost
