#pragma once
// Where a text the converters refused came from: the target operation it was
// for, and the field as the file holds it. The program reads the line again
// itself, alone, by the offset the byte survey found, as the module reads it
// (text mode, the thread's code page, fields cut at '|' and trimmed), and
// finds the field by the layout of the format:
// the module hands each non-empty value field of a record to a converter in
// the order of that layout (fieldfile/RecordLayout.h), so the n-th text
// converted in a record is its n-th non-empty value field.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnsiText.h"
#include "tools/vr08-import/inspect/SurveyedFile.h"
#include "tools/vr08-import/output/Record.h"
#include "tools/vr08-import/output/ValueSource.h"

namespace ReferenceHost {

class RefusalSource {
public:
    // Lines are read again from `file`, which outlives this, as surveyed for
    // the file now imported.
    explicit RefusalSource(SurveyedFile& file) : file_(file) {}
    // A file begins: no line of the one before is kept.
    void NextFile() noexcept { line_ = kNone; }

    // The source of the `converted`-th (0-based) text converted in the
    // record of kind `kind` on line `line` (0-based) of the file; none when
    // the file or line cannot be read again or holds no such field.
    std::optional<ValueSource> Find(int line, DeliveredKind kind, std::size_t converted);
    // The point number of line `line` (0-based), in UTF-8, for one too long
    // for the survey's index; none when the line cannot be read again.
    std::optional<std::string> Point(int line);
    // The trimmed fields of line `line` (0-based), as the module cut them;
    // none when the file or line cannot be read again. Valid until another
    // line is asked for.
    const std::vector<std::wstring>* Fields(int line);
    // The same line as text, untrimmed and uncut; valid until another line
    // is asked for.
    const std::wstring* Text(int line);
    // The same line's bytes as read, a zero byte after them, valid until
    // another line is asked for: looking at them costs no decoding. A record
    // asks of its line several times, which is read once.
    std::optional<std::string_view> Bytes(int line);
    // Whether line `line` (0-based) is the file's last and no line end
    // follows it, as where the file was cut short.
    bool EndsUnended(int line) const noexcept {
        const LineIndex& index = file_.Index();
        return line >= 0 && static_cast<std::size_t>(line) + 1 == index.Lines() &&
               !index.EndsInLineFeed();
    }

private:
    static constexpr int kNone = -1;

    // Field `index` of the current line, decoded and trimmed, into `out`.
    void DecodeField(std::size_t index, std::wstring& out);
    // The same, decoded once a line: a record refuses several of its texts.
    const std::wstring& FieldText(std::size_t index);

    SurveyedFile& file_;
    int line_ = kNone;  // the line last read, if it could be
    std::optional<std::string_view> bytes_;
    // Its text and fields once asked for.
    std::wstring text_;
    bool decoded_ = false;
    std::vector<std::wstring> fields_;
    bool split_ = false;
    // Where each of its fields lies in its bytes, once Find asked: '|' is one
    // byte in every code page the module reads, so a field is cut from the
    // bytes and only the few Find looks at are decoded.
    std::vector<std::pair<std::size_t, std::size_t>> cuts_;
    bool cut_ = false;
    // The fields a record's values come from, decoded once asked for;
    // scratch.
    std::vector<std::wstring> valueFields_;
    std::vector<bool> decodedField_;
    std::string fieldBytes_;
    // Made at the first line decoded, in the code page of the run.
    std::optional<Platform::AnsiDecoder> decoder_;
};

}  // namespace ReferenceHost
