// Every text of the report page passes one escaping: nothing of a field
// file's text may open a tag, close an attribute or vanish from sight.

#include <gtest/gtest.h>

#include <string>

#include "tools/vr08-import/output/HtmlText.h"

namespace {

TEST(ReferenceHostHtmlText, MarkupQuotesAndControlsAreEscapedAndTheRestPasses) {
    const struct {
        std::string text;
        const char* html;
    } cases[] = {
        // text                                  html
        {"", ""},
        {"ST1 101", "ST1 101"},
        {"<script>x</script>", "&lt;script&gt;x&lt;/script&gt;"},
        {"a & b &amp;", "a &amp; b &amp;amp;"},
        {"123\u00B045'30\"", "123\u00B045&#39;30&quot;"},
        {"it's", "it&#39;s"},
        {"\" onmouseover=\"x", "&quot; onmouseover=&quot;x"},
        {"\xD0\xA1\xD1\x82.1 \xD0\x97\xD0\x94-\xD0\xA3\xD0\x93\xD0\x9E\xD0\x9B",
         "\xD0\xA1\xD1\x82.1 \xD0\x97\xD0\x94-\xD0\xA3\xD0\x93\xD0\x9E\xD0\x9B"},  // Cyrillic
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // outside the BMP
        {std::string("a\0b", 3), "a\\u0000b"},
        {"\t|\r|\n|\b|\f|\x1B|\x1F", "\\t|\\r|\\n|\\b|\\f|\\u001b|\\u001f"},
        {"del\x7F", "del\\u007f"},
        {"\xC2\x80\xC2\x98\xC2\x9F", "\\u0080\\u0098\\u009f"},  // C1, as CP1251's 0x98 reads
        {"C:\\field\\day.txt", "C:\\field\\day.txt"},           // a backslash stays
        {"\xC2\xA0nbsp", "\xC2\xA0nbsp"},                       // the first character past C1
        {"\x80", "\uFFFD"},                                     // a stray continuation byte
        {"a\xC0\xAF", "a\uFFFD\uFFFD"},                         // overlong
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},  // a lone surrogate as ToUtf8 writes it
        {"\xE1\x80<", "\uFFFD&lt;"},             // cut off before markup
        {"\xF0\x90\x80", "\uFFFD"},              // four bytes cut to three
        {"\xFF\xFE", "\uFFFD\uFFFD"},
        // Bidi formatting marks would reorder the rest of the cell they stand
        // in: a quoted mark turned the message about it back to front.
        {"1\u202E234\u202C", "1\\u202e234\\u202c"},
        {"\u2066a\u2069\u200E\u200F\u061C", "\\u2066a\\u2069\\u200e\\u200f\\u061c"},
        {"\u2010\u2065", "\u2010\u2065"},  // their neighbours pass
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(::testing::PrintToString(row.text));
        EXPECT_EQ(ReferenceHost::HtmlText(row.text), row.html);
    }
}

TEST(ReferenceHostHtmlText, AppendingKeepsWhatWasThere) {
    std::string out = "<td>";
    ReferenceHost::AppendHtmlText(out, "a<b");
    EXPECT_EQ(out, "<td>a&lt;b");
}

}  // namespace
