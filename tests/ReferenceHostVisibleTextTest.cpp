// What reaches a terminal from outside the program: control characters and
// bytes that are no UTF-8 made visible, every other character as it was.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tools/vr08-import/module/VisibleText.h"

namespace {

using namespace std::string_view_literals;

TEST(ReferenceHostVisibleText, ControlsAndStrayBytesAreEscapedAndAllElseStays) {
    const struct {
        std::string_view text;
        const char* shown;
    } cases[] = {
        // as it came                          as shown
        {"Съёмка 1/Ст.txt"sv, "Съёмка 1/Ст.txt"},          // letters of any script
        {"a\\nb \\x1b"sv, "a\\nb \\x1b"},                  // a backslash stays
        {"\x1b]52;c;aGk=\x07"sv, "\\x1b]52;c;aGk=\\x07"},  // a clipboard write (OSC 52)
        {"a\nb\rc\td"sv, "a\\nb\\rc\\td"},                 // line ends and tab by name
        {"\0\x01\x1f\x7f"sv, "\\x00\\x01\\x1f\\x7f"},      // the other C0 controls, DEL
        {"\xC2\x80\xC2\x9B[2J\xC2\x9F"sv, "\\u0080\\u009b[2J\\u009f"},  // C1 controls
        {"\xC2\xA0\xE2\x80\xA6\xF0\x9F\x93\x90"sv,  // no-break space, ellipsis, a pin
         "\xC2\xA0\xE2\x80\xA6\xF0\x9F\x93\x90"},
        {"\x9B[2J"sv, "\\x9b[2J"},                                  // CSI as one byte
        {"\xD1\xF2.txt"sv, "\\xd1\\xf2.txt"},                       // CP1251 bytes
        {"\xC0\x80 \xED\xA0\x80"sv, "\\xc0\\x80 \\xed\\xa0\\x80"},  // overlong, a surrogate
        {"\xD0\xA1\xD0"sv, "\xD0\xA1\\xd0"},                        // cut short at the end
        {"\xE2\x80\xC2\x9B"sv, "\\xe2\\x80\\u009b"},                // cut short before a character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(ReferenceHost::Visible(c.text), c.shown);
    }
}

// Printable ASCII is passed over sixteen bytes a step: a byte to escape (C0,
// DEL, C1, a stray byte), and a letter of two bytes that stays, is found at
// every place of every length around the step.
TEST(ReferenceHostVisibleText, AByteToEscapeIsFoundAtEveryPlace) {
    const struct {
        std::string_view byte;
        std::string_view shown;
    } unusual[] = {{"\x1b", "\\x1b"},       {"\x7f", "\\x7f"},        {"\x1f", "\\x1f"},
                   {"\xC2\x9B", "\\u009b"}, {"\xD0\xA1", "\xD0\xA1"}, {"\xFF", "\\xff"}};
    for (const auto& u : unusual) {
        for (std::size_t length = 1; length <= 40; ++length) {
            for (std::size_t at = 0; at < length; ++at) {
                SCOPED_TRACE(testing::Message() << u.shown << " at " << at << " of " << length);
                std::string text(at, '~');
                std::string shown = text;
                text += u.byte;
                shown += u.shown;
                text.append(length - at - 1, ' ');
                shown.append(length - at - 1, ' ');
                EXPECT_EQ(ReferenceHost::Visible(text), shown);
            }
        }
    }
}

}  // namespace
