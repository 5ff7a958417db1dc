#pragma once
// The point number of each record, which the module does not hand on when the
// record also has a name: field 0 of the record's line, read again as the
// module read it (text mode, the thread's code page) and cut by the field
// file's own layout. Lines asked for in the order of the file are read in one
// pass, and only the first field of each is decoded.

#include <memory>
#include <string>

#include "platform/AnsiText.h"
#include "platform/TextFile.h"

namespace ReferenceHost {

class PointNumbers {
public:
    // Puts field 0 of line `line` (0-based) of `path`, trimmed, in UTF-8 into
    // `point`; false when the file or the line cannot be read again.
    bool Find(const std::wstring& path, int line, std::string& point);

private:
    std::wstring path_;
    std::unique_ptr<Platform::TextFileReader> reader_;
    std::unique_ptr<Platform::AnsiDecoder> decoder_;
    int next_ = 0;  // the line the reader gives next
    std::string bytes_;
    std::wstring text_;
};

}  // namespace ReferenceHost
