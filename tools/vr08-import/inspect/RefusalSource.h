#pragma once
// Where a text the converters refused came from: the target operation it was
// for, and the field as the file holds it. The program reads the line again
// itself, as the module reads it (text mode, the thread's code page, fields
// cut at '|' and trimmed), and finds the field by the layout of the format:
// the module hands each non-empty value field of a record to a converter in
// the order of that layout, so the n-th text converted in a record is its
// n-th non-empty value field.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextFile.h"
#include "tools/vr08-import/output/Record.h"
#include "tools/vr08-import/output/ValueSource.h"

namespace ReferenceHost {

// The value fields of a record's fields, in the order the module converts
// them: the field's position and the operation its value is for.
struct ValueField {
    std::size_t position;
    std::string_view operation;
};
std::vector<ValueField> ValueFieldsOf(DeliveredKind kind, const std::vector<std::wstring>& fields);

class RefusalSource {
public:
    // The source of the `converted`-th (0-based) text converted in the
    // record of kind `kind` on line `line` (0-based) of `path`; none when the
    // file or line cannot be read again or holds no such field.
    std::optional<ValueSource> Find(const std::wstring& path, int line, DeliveredKind kind,
                                    std::size_t converted);
    // The trimmed fields of line `line` (0-based) of `path`, as the module
    // cut them; none when the file or line cannot be read again. Lines asked
    // for in the order of the file are read in one pass.
    std::optional<std::vector<std::wstring>> Fields(const std::wstring& path, int line);
    // The same line as text, untrimmed and uncut; valid until the next call.
    const std::wstring* Text(const std::wstring& path, int line);
    // The same line's bytes as read, valid until the next call: looking at
    // them costs no decoding.
    std::optional<std::string_view> Bytes(const std::wstring& path, int line);

private:
    std::wstring path_;
    std::unique_ptr<Platform::TextFileReader> reader_;
    int next_ = 0;  // the line the reader gives next
    // Line next_ - 1: its bytes, and its text and fields once asked for.
    std::string_view lastBytes_;
    std::wstring lastText_;
    bool decoded_ = false;
    std::vector<std::wstring> lastFields_;
    bool split_ = false;
};

}  // namespace ReferenceHost
