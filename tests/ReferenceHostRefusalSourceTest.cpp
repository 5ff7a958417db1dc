// vr08-import names the target operation and the field a refused text came
// from, reading the line again as the module reads it.

#include <gtest/gtest.h>

#include "platform/Utf8.h"
#include "testsupport/TempFile.h"
#include "tools/vr08-import/inspect/RefusalSource.h"

namespace {

using ReferenceHost::DeliveredKind;

TEST(ReferenceHostRefusalSource, TheNthTextConvertedIsTheNthNonEmptyValueField) {
    // Line 0 a station with an empty field 5; line 1 an observation of
    // subtype 1; line 2 of subtype 3 with its tenth field; line 3 of subtype
    // 2 (points); line 4 of subtype 3 without a tenth field.
    const Testing::TempFile file(
        "1|S|00011||1.0||x|2.0|\r\n"
        "2|P|21010||1.3|123\xB0"
        "61'00\"|90|12.3.4|\r\n"
        "3|P|23010||1.3|1|2|3|4|5\r\n"
        "4|P|22010||1.3|a|b|c|\r\n"
        "5|P|23010||1.3|1|2|3|4\r\n");
    const struct {
        int line;
        DeliveredKind kind;
        std::size_t converted;
        const char* operation;  // none: no such field
        const char* field;
    } cases[] = {
        // line kind                      n  operation               field
        {0, DeliveredKind::Station, 0, "SetStationValue", "1.0"},
        {0, DeliveredKind::Station, 1, "SetPointValueB", "x"},
        {0, DeliveredKind::Station, 2, "SetPointValueC", "2.0"},
        {0, DeliveredKind::Station, 3, nullptr, nullptr},
        {1, DeliveredKind::Observation, 1, "SetAngleA", "123\u00B061'00\""},
        {1, DeliveredKind::Observation, 3, "SetDistanceA", "12.3.4"},
        {2, DeliveredKind::Observation, 5, "SetDistanceC", "5"},
        {3, DeliveredKind::Observation, 2, "SetPointValueB", "b"},
        {4, DeliveredKind::Observation, 5, nullptr, nullptr},
        {1, DeliveredKind::Observation, 0, "SetObservationValue", "1.3"},  // an earlier line again
        {9, DeliveredKind::Station, 0, nullptr, nullptr},                  // past the end
    };
    ReferenceHost::RefusalSource source;
    for (const auto& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line) + ", text " + std::to_string(c.converted));
        const auto found = source.Find(file.WidePath(), c.line, c.kind, c.converted);
        ASSERT_EQ(found.has_value(), c.operation != nullptr);
        if (!found) continue;
        EXPECT_EQ(found->operation, c.operation);
        EXPECT_EQ(found->field, c.field);
    }
    EXPECT_FALSE(source.Find(Testing::MissingPath(), 0, DeliveredKind::Station, 0));
}

}  // namespace
