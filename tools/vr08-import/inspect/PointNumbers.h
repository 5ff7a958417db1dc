#pragma once
// The point number of each record, which the module does not hand on when the
// record also has a name: field 0 of the record's line, read again as the
// module read it (text mode, the thread's code page) and cut by the field
// file's own layout. The lines come from the reading the other checks of a
// line share, so that the file is read again once, not once per check; only
// the first field of each is decoded.

#include <string>
#include <string_view>

#include "tools/vr08-import/inspect/RefusalSource.h"
#include "tools/vr08-import/output/LineBuffer.h"

namespace ReferenceHost {

class PointNumbers {
public:
    // `lines` reads the file's lines again.
    explicit PointNumbers(RefusalSource& lines) : lines_(lines) {}

    // Puts field 0 of line `line` (0-based) of the file `lines` reads,
    // trimmed, in UTF-8 into `point`; false when the file or the line cannot
    // be read again. `plain` says whether JSON may take the point as it is,
    // as IsPlainAscii would: known from the cut for nearly every point.
    bool Find(int line, LineBuffer& point, bool& plain);

private:
    // Find for the line's bytes `read`, any point: cut, trimmed and decoded.
    bool FindByCut(std::string_view read, LineBuffer& point, bool& plain);

    RefusalSource& lines_;
    std::string bytes_;
    std::wstring text_;
    std::string utf8_;
};

}  // namespace ReferenceHost
