// Which lines that gave no record vr08-import names as looking like one, and
// what it says of why; the instrument's own header lines and notes are never
// named.

#include <gtest/gtest.h>

#include <string>

#include "platform/Utf8.h"
#include "tools/vr08-import/inspect/NoRecordLine.h"

namespace {

TEST(ReferenceHostNoRecord, ALineIsNamedWhenItHoldsARecordTypeCodeAndSaysWhyNot) {
    const struct {
        const char* line = nullptr;
        const char* why = nullptr;  // none: not named
        bool endsUnended = false;   // the file's last line, no line end after it
    } cases[] = {
        // line                                             why                  ends unended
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
        // A record whose values are all there but its closing "|"; not one
        // that lost a field before them, nor one whose last field is empty.
        {"101|Угол|21010|%14.06.2023|1.3|1|2|12.5",
         "8 fields, where a record has at least 9 (type field \"21010\"); add \"|\" at the end "
         "of the line"},
        {"101|21010|%14.06.2023|1.3|1|2|3|12.5",
         "8 fields, where a record has at least 9 (type code \"21010\" in field 2)"},
        {"101|Угол|21010|%14.06.2023|1.3|1|2|",
         "8 fields, where a record has at least 9 (type field \"21010\")"},
        // A record cut where the file ends, whichever field it ends in.
        {"3|Ст.3|00111|%15.06.2023 неп",
         "4 fields, where a record has at least 9 (type field \"00111\"); the file ends in the "
         "middle of this line",
         true},
        {"101|Угол|21010|%14.06.2023|1.3|1|2|12.5",
         "8 fields, where a record has at least 9 (type field \"21010\"); the file ends in the "
         "middle of this line",
         true},
        // A mistyped type code, and a record written with another separator.
        {"101|Угол|210100|%14.06.2023|1.3|1|2|3|",
         "the type field \"210100\" is 6 characters, where a type code is 5 (9 fields)"},
        {"101|Угол|21 010|%14.06.2023|1.3|1|2|3|",
         "the type field \"21 010\" holds blanks, where a type code is 5 characters without them "
         "(9 fields)"},
        {"1|S|2101|%|0|0|0|0|",
         "the type field \"2101\" is 4 characters, where a type code is 5 (9 fields)"},
        {"101;Угол;21010;%14.06.2023;1.3;1;2;3;",
         "fields are parted by \";\", not \"|\" (9 fields, type field \"21010\")"},
        {"101\tУгол\t21010\t%14.06.2023\t1.3",
         "fields are parted by \"\\t\", not \"|\" (5 fields, type field \"21010\")"},
        {"101,Угол,21010,%14.06.2023,1,3,1,2,3",
         "fields are parted by \",\", not \"|\" (9 fields, type field \"21010\")"},
        // Every test of a record passed but the kind.
        {"10010|Тип записи не тот|10010|%16.06.2023|0|0|0|0|",
         "the type code \"10010\" is of no kind the module reads: a station's starts with 0, an "
         "observation's with 2 (9 fields)"},
        {"1|S|31010|%|0|0|0|0|",
         "the type code \"31010\" is of no kind the module reads: a station's starts with 0, an "
         "observation's with 2 (9 fields)"},
        // The instrument's header lines, notes, another kind's code on a line
        // no record could be: not named.
        {"Объект: ул. Лесная, 12 — исполнительная съёмка", nullptr},
        {"Прибор: тахеометр, зав. № 204518; отражатель на вехе", nullptr},
        {"Исполнитель: Иванов И. И.", nullptr},
        {"Примечание: точка 106 — отражатель упал, повтор", nullptr},
        {"; перестановка отражателя", nullptr},
        {"Год;2023", nullptr},
        {"Станция|Точка|Тип|Атрибуты|Значения", nullptr},
        {"JOB|Северный участок|14.12.2026|оператор Ёлкин", nullptr},
        {"JOB|Участок|10010|оператор", nullptr},
        {"|S|31010|%|0|0|0|0|", nullptr},
        {"", nullptr},
        {"||||||||", nullptr},
        {"1|S|2101ab|%|0|0|0|0|", nullptr},    // not all digits
        {"1|S|21|%|0|0|0|0|", nullptr},        // too short for a code
        {"1|S|21010101|%|0|0|0|0|", nullptr},  // too long
        {"1|S|3101a|%|0|0|0|0|", nullptr},     // another kind, not all digits
        {"1|S|x|y|z|21010|0|0|0|", nullptr},   // too far from its place
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<std::string> why =
            ReferenceHost::WhyNoRecord(Platform::FromUtf8(c.line), c.endsUnended);
        ASSERT_EQ(why.has_value(), c.why != nullptr);
        if (why) {
            EXPECT_EQ(*why, c.why);
        }
    }
}

}  // namespace
