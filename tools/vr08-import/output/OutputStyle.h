#pragma once
// How records are written beyond their format: the names of the columns, the
// unit of angles, and the CSV a spreadsheet in the user's locale opens.

#include "tools/vr08-import/output/AngleUnits.h"
#include "tools/vr08-import/output/Columns.h"

namespace ReferenceHost {

struct OutputStyle {
    ColumnNames columns;
    AngleUnit angles = AngleUnit::Degrees;
    char csvDelimiter = ',';
    bool decimalComma = false;   // CSV numbers with ',' before their decimals
    bool byteOrderMark = false;  // CSV that starts with UTF-8's mark
    // CSV text cells exactly as sent, even those a spreadsheet would take for
    // a formula; else those get the leading ' that makes them text.
    bool csvExactText = false;
    // Every record has the columns x, y, h (--coordinates), after its own.
    bool coordinates = false;
};

}  // namespace ReferenceHost
