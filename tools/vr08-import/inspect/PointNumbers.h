#pragma once
// The point number of each record, which the module does not hand on when the
// record also has a name: field 0 of the record's line, read again as the
// module read it (text mode, the thread's code page) and cut by the field
// file's own layout. The lines come from the reading the other checks of a
// line share, so that the file is read again once, not once per check; only
// the first field of each is decoded.

#include <string>

#include "tools/vr08-import/inspect/RefusalSource.h"

namespace ReferenceHost {

class PointNumbers {
public:
    // `lines` reads the file's lines again.
    explicit PointNumbers(RefusalSource& lines) : lines_(lines) {}

    // Puts field 0 of line `line` (0-based) of the file `lines` reads,
    // trimmed, in UTF-8 into `point`; false when the file or the line cannot
    // be read again. `plain` says whether JSON may take the point as it is,
    // as IsPlainAscii would: known from the cut for nearly every point.
    bool Find(int line, std::string& point, bool& plain);

private:
    RefusalSource& lines_;
    std::string bytes_;
    std::wstring text_;
};

}  // namespace ReferenceHost
