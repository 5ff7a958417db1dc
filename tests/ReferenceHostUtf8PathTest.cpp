// vr08-import prints every path in UTF-8: a Linux name that is not UTF-8 is
// read in the code page the files are read in, and names stay apart.

#include <gtest/gtest.h>

#include <string>

#include "platform/AnsiText.h"
#include "tools/vr08-import/files/Utf8Path.h"

namespace {

TEST(ReferenceHostUtf8Path, ReadsEachPartThatIsNotUtf8InTheCodePage) {
    if (Platform::ThreadAnsiCodePage() != 1251) GTEST_SKIP() << "the tests run in code page 1251";
    const struct {
        const char* path;
        const char* printed;
    } cases[] = {
        // as the system holds it             as printed
        {"plain/name.txt", "plain/name.txt"},
        {"Съёмка/Ст.txt", "Съёмка/Ст.txt"},            // UTF-8 stays
        {"names/\xD1\xF2.txt", "names/Ст.txt"},        // CP1251
        {"names/\xD1\xF3.txt", "names/Су.txt"},        // another name, another text
        {"Съёмка/\xD1\xF2/a.txt", "Съёмка/Ст/a.txt"},  // only the part that is not UTF-8
        {"\xD0\xA1\xF2.txt", "РЎт.txt"},               // a part is read whole
        {"\x98.txt", "\xC2\x98.txt"},                  // undefined in 1251: U+0098
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ReferenceHost::Utf8Path(c.path), c.printed);
    }
}

}  // namespace
