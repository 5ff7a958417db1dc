#include "fieldfile/Fields.h"

#include <algorithm>
#include <boost/algorithm/string/trim.hpp>
#include <string_view>

#include "platform/WhiteSpace.h"

namespace FieldFile {
namespace {

// A lambda rather than the function itself, so that the test is inlined
// instead of called through a pointer for every character trimmed.
constexpr auto kIsSpace = [](wchar_t c) noexcept { return Platform::IsSpace(c); };

// Copies `text` into `field` without a call into the library when it is no
// longer than what the field held before: the usual case, as one line's
// fields are much like the last line's.
void Overwrite(std::wstring& field, std::wstring_view text) {
    if (text.size() > field.size()) {
        field.assign(text);
        return;
    }
    std::copy(text.begin(), text.end(), field.begin());
    field.erase(text.size());
}

template <class Char>
std::basic_string_view<Char> FieldOf(std::basic_string_view<Char> line,
                                     std::size_t index) noexcept {
    constexpr auto separator = static_cast<Char>(kSeparator);
    for (; index > 0; --index) {
        const std::size_t stop = line.find(separator);
        if (stop == line.npos) return {};
        line.remove_prefix(stop + 1);
    }
    // Each character as the wide one it stands for: the same for ASCII.
    const auto isSpace = [](Char c) noexcept { return kIsSpace(static_cast<wchar_t>(c)); };
    return boost::algorithm::trim_copy_if(line.substr(0, line.find(separator)), isSpace);
}

}  // namespace

// Each field is trimmed where it stands in the line and only then copied, into
// the strings already in the list, so that a file's lines reuse the memory of
// the line before instead of allocating per field.
void SplitFields(const std::wstring& line, std::vector<std::wstring>& fields) {
    const wchar_t* start = line.data();
    const wchar_t* const end = start + line.size();
    std::size_t count = 0;
    for (;;) {
        // Fields are a few characters long: a plain search beats a call.
        const wchar_t* const stop = std::find(start, end, kSeparator);
        if (count == fields.size()) fields.emplace_back();
        const std::wstring_view field = boost::algorithm::trim_copy_if(
            std::wstring_view(start, static_cast<std::size_t>(stop - start)), kIsSpace);
        Overwrite(fields[count++], field);
        if (stop == end) break;
        start = stop + 1;
    }
    fields.resize(count);
}

std::wstring_view FieldAt(std::wstring_view line, std::size_t index) noexcept {
    return FieldOf(line, index);
}

std::string_view AsciiFieldAt(std::string_view line, std::size_t index) noexcept {
    return FieldOf(line, index);
}

RecordKind ClassifyRecord(const std::vector<std::wstring>& fields) noexcept {
    if (fields.size() < RecordField::kMinimumCount) return RecordKind::None;
    if (fields[RecordField::kAlternativeName].empty()) return RecordKind::None;
    const std::wstring& code = fields[RecordField::kTypeCode];
    if (code.size() != TypeCode::kLength) return RecordKind::None;
    switch (code[TypeCode::kKind]) {
        case L'0':
            return RecordKind::Station;
        case L'2':
            return RecordKind::Observation;
        default:
            return RecordKind::None;
    }
}

}  // namespace FieldFile
