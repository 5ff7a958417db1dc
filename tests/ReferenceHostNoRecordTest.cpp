// Which lines that gave no record vr08-import names as looking like one, and
// what it says of why; the instrument's own header lines and notes are never
// named.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Utf8.h"
#include "tools/vr08-import/inspect/NoRecordLine.h"

namespace {

// Fields cut at '|'; the rows hold no blanks to trim.
std::vector<std::wstring> Fields(const char* utf8) {
    std::vector<std::wstring> fields(1);
    for (const wchar_t c : Platform::FromUtf8(utf8)) {
        if (c == L'|')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

TEST(ReferenceHostNoRecord, ALineIsNamedWhenItHoldsARecordTypeCodeAndSaysWhyNot) {
    const struct {
        const char* line;
        const char* why;  // none: not named
    } cases[] = {
        // line                                             why
        {"3|Ст.3|00111|%15.06.2023 неполная строка",
         "4 fields, where a record has at least 9 (type field \"00111\")"},
        {"|Угол|21010|%14.06.2023|1.3|1|2|3|",
         "the first field, the point number, is empty (9 fields, type field \"21010\")"},
        {"101|Угол|дома|21010|%14.06.2023|1.3|1|2|3|",
         "field 3 is \"дома\", not a type code; \"21010\" stands in field 4 (10 fields; a \"|\" "
         "in a name?)"},
        {"101|А|Б|В|21010|%14.06.2023|1.3|1|2|3|",
         "field 3 is \"Б\", not a type code; \"21010\" stands in field 5 (11 fields; a \"|\" in a "
         "name?)"},
        {"101|21010|%14.06.2023|1.3|1|2|3|",
         "8 fields, where a record has at least 9 (type code \"21010\" in field 2)"},
        // The instrument's header lines, notes, another record kind: not named.
        {"Объект: ул. Лесная, 12 — исполнительная съёмка", nullptr},
        {"Станция|Точка|Тип|Атрибуты|Значения", nullptr},
        {"JOB|Северный участок|14.12.2026|оператор Ёлкин", nullptr},
        {"10010|Тип записи не тот|10010|%16.06.2023|0|0|0|0|", nullptr},
        {"", nullptr},
        {"||||||||", nullptr},
        {"1|S|2101|%|0|0|0|0|", nullptr},     // four characters
        {"1|S|2101a|%|0|0|0|0|", nullptr},    // not all digits
        {"1|S|31010|%|0|0|0|0|", nullptr},    // no record kind
        {"1|S|x|y|z|21010|0|0|0|", nullptr},  // too far from its place
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<std::string> why = ReferenceHost::WhyNoRecord(Fields(c.line));
        ASSERT_EQ(why.has_value(), c.why != nullptr);
        if (why) {
            EXPECT_EQ(*why, c.why);
        }
    }
}

}  // namespace
