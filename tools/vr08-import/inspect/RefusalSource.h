#pragma once
// Where a text the converters refused came from: the target operation it was
// for, and the field as the file holds it. The program reads the line again
// itself, as the module reads it (text mode, the thread's code page, fields
// cut at '|' and trimmed), and finds the field by the layout of the format:
// the module hands each non-empty value field of a record to a converter in
// the order of that layout (fieldfile/RecordLayout.h), so the n-th text
// converted in a record is its n-th non-empty value field.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextFile.h"
#include "tools/vr08-import/inspect/LineEndReader.h"
#include "tools/vr08-import/output/Record.h"
#include "tools/vr08-import/output/ValueSource.h"

namespace ReferenceHost {

class RefusalSource {
public:
    // Lines are read again from `path` from now on: named once per file, so
    // that the many asks of each record compare no path.
    void SetFile(std::wstring path);
    // The same file's LFs as the byte survey found them at `path`, complete:
    // the lines asked for in turn are then cut with no search.
    void UseLineEnds(std::filesystem::path path, LineEnds ends);

    // The source of the `converted`-th (0-based) text converted in the
    // record of kind `kind` on line `line` (0-based) of the file; none when
    // the file or line cannot be read again or holds no such field.
    std::optional<ValueSource> Find(int line, DeliveredKind kind, std::size_t converted);
    // The trimmed fields of line `line` (0-based), as the module cut them;
    // none when the file or line cannot be read again. Lines asked for in the
    // order of the file are read in one pass.
    std::optional<std::vector<std::wstring>> Fields(int line);
    // The same line as text, untrimmed and uncut; valid until the next call.
    const std::wstring* Text(int line);
    // The same line's bytes as read, a zero byte after them, valid until the
    // next call: looking at them costs no decoding. The lines of a file are
    // asked for in turn, each once or more, so the line asked again and the
    // next one cost no call.
    std::optional<std::string_view> Bytes(int line) {
        if (byEnds_ && line >= 0) {
            if (line == next_ - 1) return lastBytes_;
            if (line == next_ && byEnds_->NextLine(lastBytes_)) {
                ++next_;
                decoded_ = split_ = false;
                return lastBytes_;
            }
        } else if (reader_ && line >= 0) {
            if (line == next_ - 1) return lastBytes_;
            if (line == next_ && reader_->NextLine(lastBytes_)) {
                ++next_;
                decoded_ = split_ = false;
                return lastBytes_;
            }
        }
        return BytesAfterMoving(line);
    }

private:
    // Any other line: one before those read opens the file afresh.
    std::optional<std::string_view> BytesAfterMoving(int line);
    // Fields(line) as the last line's, valid until the next call.
    const std::vector<std::wstring>* CutLine(int line);

    std::wstring path_;
    // While the file is as the survey saw it and lines come in turn, they
    // come from byEnds_; else from reader_, none before the first ask.
    std::unique_ptr<LineEndReader> byEnds_;
    std::unique_ptr<Platform::TextFileReader> reader_;
    bool unopened_ = false;  // the file did not open: not tried again until the next one
    int next_ = 0;           // the line the reader gives next
    // Line next_ - 1: its bytes, and its text and fields once asked for.
    std::string_view lastBytes_;
    std::wstring lastText_;
    bool decoded_ = false;
    std::vector<std::wstring> lastFields_;
    bool split_ = false;
};

}  // namespace ReferenceHost
