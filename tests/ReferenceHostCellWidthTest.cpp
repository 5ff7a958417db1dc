// A column is made as wide as its widest cell reads: characters of UTF-8 text,
// and a number as its format rounds it, so that none shows as ### or cut.

#include <gtest/gtest.h>

#include "tools/vr08-import/output/CellWidth.h"

namespace {

TEST(ReferenceHostCellWidth, TextCountsCharactersNotBytes) {
    EXPECT_EQ(ReferenceHost::TextWidth(""), 0u);
    EXPECT_EQ(ReferenceHost::TextWidth("SetAngleA"), 9u);
    EXPECT_EQ(ReferenceHost::TextWidth("Ст.1"), 4u);
    EXPECT_EQ(ReferenceHost::TextWidth("11°00'00.0\""), 11u);
}

TEST(ReferenceHostCellWidth, NumbersAreAsWideAsTheirFormatShowsThem) {
    const struct {
        double value;
        int decimals;
        std::size_t width;
    } cases[] = {
        {0, 3, 5},             // 0.000
        {6152345.678, 3, 11},  // 6152345.678
        {-0.215, 3, 6},        // -0.215
        {9.9996, 3, 6},        // 10.000: rounded up a digit
        {-9.99996, 4, 8},      // -10.0000
        {359.99972, 5, 9},     // 359.99972
        {1234, 0, 4},          // a line number
        {1e300, 3, 27},        // no column is that wide: counted to 23 digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReferenceHost::FixedWidth(c.value, c.decimals), c.width) << c.value;
}

}  // namespace
