#include <gtest/gtest.h>

#include <algorithm>

#include "fieldfile/Fields.h"
#include "testsupport/RecordingHost.h"

using namespace FieldFile;

namespace {

using Fields = std::vector<std::wstring>;

struct SplitCase {
    const wchar_t* line;
    Fields fields;
};

// FieldAt gives each field alone as SplitFields gives them all.
TEST(SplitFields, CutsAtEveryBarAndTrimsEachField) {
    const SplitCase cases[] = {
        // line                            fields after trimming
        {L"", {L""}},
        {L"abc", {L"abc"}},
        {L"a|b", {L"a", L"b"}},
        {L"|a|", {L"", L"a", L""}},
        {L"a||b", {L"a", L"", L"b"}},
        {L"  a  | \t b c \r|   ", {L"a", L"b c", L""}},
        {L"\u00A0x\u3000|\u2007y\u205F", {L"x", L"y"}},  // Unicode spaces count as white space
        {L"\u0085x\uFEFF", {L"\u0085x\uFEFF"}},          // these two do not
        {L"||||||||", Fields(9, L"")},
    };
    Fields fields{L"stale"};
    for (const auto& c : cases) {
        SCOPED_TRACE(Testing::Utf8(c.line));
        SplitFields(c.line, fields);
        EXPECT_EQ(fields, c.fields);
        for (std::size_t i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(FieldAt(c.line, i), c.fields[i]) << "field " << i;
        EXPECT_EQ(FieldAt(c.line, c.fields.size()), L"");
        // Lines of ASCII alone, held in bytes, are cut the same.
        const std::wstring wide(c.line);
        if (std::all_of(wide.begin(), wide.end(), [](wchar_t w) { return w < 0x80; })) {
            const std::string narrow(wide.begin(), wide.end());
            for (std::size_t i = 0; i < c.fields.size(); ++i) {
                const std::string_view field = AsciiFieldAt(narrow, i);
                EXPECT_EQ(std::wstring(field.begin(), field.end()), c.fields[i]);
            }
        }
    }
}

struct ClassifyCase {
    const wchar_t* line;
    RecordKind kind;
};

TEST(ClassifyRecord, NeedsNineFieldsANameAndAFiveCharacterTypeCode) {
    const ClassifyCase cases[] = {
        {L"A||00000||||||", RecordKind::Station},        // eight separators, the rest empty
        {L"A||00000|||||", RecordKind::None},            // only eight fields
        {L"A|| 21000 ||||||", RecordKind::Observation},  // type code trimmed
        {L"  ||00000||||||", RecordKind::None},          // blank name field
        {L"||||||||", RecordKind::None},                 // nine empty fields
        {L"A||0000||||||", RecordKind::None},            // four characters
        {L"A||000000||||||", RecordKind::None},          // six characters
        {L"A||10000||||||", RecordKind::None},           // another record kind
        {L"A||2x9zz||||||", RecordKind::Observation},    // only the first character decides
        {L"A|B|0|||||||||||", RecordKind::None},
        {L"A||00000||||||||||||", RecordKind::Station},  // extra fields are ignored
    };
    Fields fields;
    for (const auto& c : cases) {
        SCOPED_TRACE(Testing::Utf8(c.line));
        SplitFields(c.line, fields);
        EXPECT_EQ(ClassifyRecord(fields), c.kind);
    }
}

}  // namespace
