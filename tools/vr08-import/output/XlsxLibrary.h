#pragma once
// The functions of libxlsxwriter that the XLSX writer calls, reached through
// one table. On Linux the library is loaded only when a workbook is asked
// for: linked, it and the libraries it needs (zlib's minizip, OpenSSL's
// libcrypto) would be loaded and relocated at every start, for the formats
// that never use it too. The Windows build links it statically and fills the
// table with the functions themselves.

#include <xlsxwriter.h>

#ifndef _WIN32
#include "platform/DynamicLibrary.h"
#endif

namespace ReferenceHost {

// Typed by the library's own declarations, so that a change of signature
// fails to compile instead of calling through the wrong type.
struct XlsxFunctions {
    decltype(&::workbook_new_opt) workbook_new_opt;
    decltype(&::workbook_set_properties) workbook_set_properties;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_close) workbook_close;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::format_set_bold) format_set_bold;
    decltype(&::worksheet_set_column) worksheet_set_column;
    decltype(&::worksheet_freeze_panes) worksheet_freeze_panes;
    decltype(&::worksheet_autofilter) worksheet_autofilter;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_write_datetime) worksheet_write_datetime;
    decltype(&::lxw_strerror) lxw_strerror;
};

// The table, made on the first call and kept for the rest of the run. Throws
// XlsxError, naming the library and the system's reason, when the library
// cannot be loaded or lacks one of the functions.
const XlsxFunctions& Xlsx();

#ifndef _WIN32
// The library of that soname, loaded while this lives, and its functions.
// Throws XlsxError as Xlsx() does.
class LoadedXlsxLibrary {
public:
    explicit LoadedXlsxLibrary(const char* soname);

    const XlsxFunctions& Functions() const { return functions_; }

private:
    Platform::UniqueLibrary library_;
    XlsxFunctions functions_{};
};
#endif

}  // namespace ReferenceHost
