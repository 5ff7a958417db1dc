/*
 * Builds the function table at compile time from the addresses of the linked library's functions,
 * so here Xlsx() loads nothing and cannot fail, and each caller gets the same constant table.
 */
#include "tools/vr08-import/output/XlsxLibrary.h"

namespace ReferenceHost {

const XlsxFunctions& Xlsx() {
    // Linked statically (scripts/build-xlsxwriter-mingw.sh): always there.
    static constexpr XlsxFunctions kLinked{
        .workbook_new_opt = &::workbook_new_opt,
        .workbook_set_properties = &::workbook_set_properties,
        .workbook_add_worksheet = &::workbook_add_worksheet,
        .workbook_add_format = &::workbook_add_format,
        .workbook_close = &::workbook_close,
        .format_set_num_format = &::format_set_num_format,
        .format_set_bold = &::format_set_bold,
        .worksheet_set_column = &::worksheet_set_column,
        .worksheet_freeze_panes = &::worksheet_freeze_panes,
        .worksheet_autofilter = &::worksheet_autofilter,
        .worksheet_write_string = &::worksheet_write_string,
        .worksheet_write_number = &::worksheet_write_number,
        .worksheet_write_datetime = &::worksheet_write_datetime,
        .lxw_strerror = &::lxw_strerror,
    };
    // Static storage keeps this reference valid for the rest of the run, as XlsxWriter holds on to
    // it.
    return kLinked;
}

}  // namespace ReferenceHost
