// What vr08-import finds in a file's raw bytes that the module's text-mode
// reading drops without a word, and the encoding it tells from them; and the
// messages and conversion commands it makes of that.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/vr08-import/inspect/ByteSurvey.h"
#include "tools/vr08-import/inspect/ReadingHints.h"
#include "tools/vr08-import/inspect/TextBytes.h"

namespace {

using ReferenceHost::TextBytesFindings;
using ReferenceHost::TextEncoding;

std::string Describe(const TextBytesFindings& found) {
    static const char* const names[] = {"",         "UTF-8",        "UTF-8 BOM",   "UTF-16LE",
                                        "UTF-16BE", "UTF-16LE BOM", "UTF-16BE BOM"};
    std::string text = std::to_string(found.lines) + " lines";
    if (found.encoding != TextEncoding::CodePage)
        text += std::string(", ") + names[static_cast<int>(found.encoding)];
    if (const auto& m = found.endMark)
        text += ", 0x1A at " + std::to_string(m->offset) + " line " + std::to_string(m->line) +
                " +" + std::to_string(m->bytesAfter);
    if (const auto& z = found.zeroByte)
        text += ", 0x00 at " + std::to_string(z->offset) + " line " + std::to_string(z->line) +
                " +" + std::to_string(z->bytesAfter) + " more " + std::to_string(z->moreLines);
    if (const auto& c = found.loneCr)
        text += ", CR at " + std::to_string(c->offset) + " line " + std::to_string(c->line) + " x" +
                std::to_string(c->count);
    return text;
}

// The bytes handed over in pieces of `piece` bytes, the scanner's unfinished
// tail handed over again with the next piece, as a file is read in blocks.
std::string ScanInPieces(const std::string& bytes, std::size_t piece) {
    ReferenceHost::TextBytesScanner scanner;
    std::string held;
    for (std::size_t at = 0;;) {
        held += bytes.substr(at, piece);
        at = std::min(at + piece, bytes.size());
        const bool last = at == bytes.size();
        held.erase(0, scanner.Scan(held, last));
        if (last) break;
    }
    return Describe(scanner.Finish());
}

std::string Utf16Le(std::u16string_view text) {
    std::string bytes;
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

std::string Utf16Be(std::u16string_view text) {
    std::string bytes;
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit >> 8);
        bytes += static_cast<char>(unit & 0xFF);
    }
    return bytes;
}

TEST(ReferenceHostTextBytes, FindsWhatTextModeReadingDropsAndTheEncoding) {
    using namespace std::string_literals;
    const std::u16string record = u"1|\u0421\u0442.1|00011|%01.03.2024|1.5|0|0|0|\r\n";
    const struct {
        std::string bytes;
        const char* found;
    } cases[] = {
        // bytes                                  what the scan finds
        {"a|b\r\nc\r\n", "2 lines"},
        {"", "0 lines"},
        {"a\nb", "2 lines"},
        // 0x1A ends the text; blanks after it lose nothing.
        {"a\r\nb\x1A", "2 lines"},
        {"a\r\nb\x1A\r\n \t\x1A", "2 lines"},
        {"a\r\nb\x1A"
         "c|d\r\n",
         "2 lines, 0x1A at 4 line 2 +5"},
        {"a\r\n\x1Ax", "1 lines, 0x1A at 3 line 2 +1"},
        {"a\r\x1A", "1 lines"},  // a CR at the end of the text joins nothing
        // A zero byte ends its line's text; blanks and zeros after it lose nothing.
        {"ab\0cd\r\nef\r\n"s, "2 lines, 0x00 at 2 line 1 +2 more 0"},
        {"ab\0 \t\0\r\n"s, "1 lines"},
        {"a\0b\nc\0d\ne\0\n"s, "3 lines, 0x00 at 1 line 1 +1 more 1"},
        {"ab\0cd"s, "1 lines, 0x00 at 2 line 1 +2 more 0"},
        {"ab\0cd\x1A"
         "ef"s,
         "1 lines, 0x1A at 5 line 1 +2, 0x00 at 2 line 1 +2 more 0"},
        // A CR that no LF follows ends no line.
        {"a|b\rc|d\re|f\r", "1 lines, CR at 3 line 1 x2"},
        {"a\r\nb\rc\r\n", "2 lines, CR at 4 line 2 x1"},
        {"a\r\r\nb\r\n", "2 lines"},                              // a stray CR before a CR LF
        {"a\0b\rc\r\n"s, "1 lines, 0x00 at 1 line 1 +3 more 0"},  // after the zero: not read
        // Encodings: byte-order marks, valid UTF-8 with more than ASCII, UTF-16.
        {"\xEF\xBB\xBF"
         "a|b\r\n",
         "1 lines, UTF-8 BOM"},
        {"1|\xD0\xA1\xD1\x82.1|00011|\r\n", "1 lines, UTF-8"},
        {"1|\xF0\x9F\x98\x80|\r\n", "1 lines, UTF-8"},
        {"1|\xD1\xF2.1|00011|\r\n", "1 lines"},             // code page 1251
        {"1|abc|00011|\r\n", "1 lines"},                    // ASCII is any of them
        {"1|\xC0\xAF|\r\n", "1 lines"},                     // overlong: not UTF-8
        {"1|\xED\xA0\x80|\r\n", "1 lines"},                 // a surrogate: not UTF-8
        {"1|\xF4\x90\x80\x80|\r\n", "1 lines"},             // past U+10FFFF
        {"1|\xD0", "1 lines"},                              // cut short
        {"a\x1A\xD0\xA1", "1 lines, 0x1A at 1 line 1 +2"},  // UTF-8 after the end is not read
        {"\xFF\xFE" + Utf16Le(u"a|b\r\n"), "2 lines, UTF-16LE BOM, 0x00 at 3 line 1 +6 more 0"},
        {"\xFE\xFF" + Utf16Be(u"a|b\r\n"), "1 lines, UTF-16BE BOM, 0x00 at 2 line 1 +8 more 0"},
        {Utf16Le(record), "2 lines, UTF-16LE, 0x00 at 1 line 1 +70 more 0"},
        {Utf16Be(record), "1 lines, UTF-16BE, 0x00 at 0 line 1 +72 more 0"},
        {Utf16Le(u"ab"), "1 lines, 0x00 at 1 line 1 +2 more 0"},  // too short to tell
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.found);
        EXPECT_EQ(ScanInPieces(c.bytes, c.bytes.size() + 1), c.found);
        // Cut anywhere, the same.
        for (std::size_t piece = 1; piece <= 4; ++piece) {
            SCOPED_TRACE("in pieces of " + std::to_string(piece));
            EXPECT_EQ(ScanInPieces(c.bytes, piece), c.found);
        }
    }
}

// The quick pass takes many bytes a step: every length and every place of an
// unusual byte must come out as the bytes one at a time would, the LFs at the
// edges of a step and of a run of steps counted once.
class ReferenceHostByteSurvey : public testing::TestWithParam<ReferenceHost::SurveyWidth> {};

TEST_P(ReferenceHostByteSurvey, CountsEveryLineFeedAndFindsEveryUnusualByte) {
    const ReferenceHost::SurveyWidth width = GetParam();
    if (!ReferenceHost::CanSurveyWith(width)) GTEST_SKIP() << "the build has it not";
    // Lines of every length from 1 to 20 bytes, letters of a code page's
    // upper half among them, so that LFs and CRs fall at every place in a step.
    std::string clean;
    for (int line = 0; clean.size() < 9000; ++line) {
        clean += std::string(static_cast<std::size_t>(line % 19), line % 3 ? '7' : '\xD1');
        clean += "\r\n";
    }
    const auto survey = [width](const std::string& bytes, std::size_t size, bool last) {
        const int next =
            last || size == bytes.size() ? -1 : static_cast<unsigned char>(bytes[size]);
        return ReferenceHost::SurveyText(bytes.data(), size, next, width);
    };
    std::vector<std::size_t> sizes;
    for (std::size_t size = 0; size <= 200; ++size) sizes.push_back(size);
    // About the end of a run of 255 steps, and past two runs.
    for (std::size_t size = 4060; size <= 4120; ++size) sizes.push_back(size);
    sizes.push_back(clean.size());
    for (const std::size_t size : sizes) {
        SCOPED_TRACE("clean, " + std::to_string(size) + " bytes");
        const auto lineFeeds = static_cast<std::uint64_t>(
            std::count(clean.begin(), clean.begin() + static_cast<std::ptrdiff_t>(size), '\n'));
        const bool endsInCr = size > 0 && clean[size - 1] == '\r';
        const ReferenceHost::ByteSurvey more = survey(clean, size, false);
        EXPECT_FALSE(more.unusual);
        EXPECT_EQ(more.lineFeeds, lineFeeds);
        // A CR that ends the bytes with nothing after it is joined to nothing.
        EXPECT_EQ(survey(clean, size, true).unusual, endsInCr);
    }
    // Nothing but LFs: each counter of a step counts one in every step.
    const std::string blankLines(9000, '\n');
    for (const std::size_t size : {std::size_t{4096}, std::size_t{4097}, blankLines.size()}) {
        SCOPED_TRACE("blank lines, " + std::to_string(size) + " bytes");
        EXPECT_EQ(survey(blankLines, size, false).lineFeeds, size);
    }
    const std::string text = clean.substr(0, 600);
    for (std::size_t at = 0; at < text.size(); ++at) {
        SCOPED_TRACE("unusual at " + std::to_string(at));
        std::string zero = text;
        zero[at] = '\0';
        EXPECT_TRUE(survey(zero, zero.size(), true).unusual);
        // A CR of its own, or a CR LF that lost its LF.
        std::string loneCr = text;
        if (loneCr[at] == '\n')
            loneCr[at] = 'x';
        else if (at + 1 < loneCr.size() && loneCr[at + 1] != '\n')
            loneCr[at] = '\r';
        else
            continue;
        EXPECT_TRUE(survey(loneCr, loneCr.size(), true).unusual);
    }
}

INSTANTIATE_TEST_SUITE_P(EachWidth, ReferenceHostByteSurvey,
                         testing::Values(ReferenceHost::SurveyWidth::Bytes,
                                         ReferenceHost::SurveyWidth::Sse2),
                         [](const auto& width) {
                             switch (width.param) {
                                 case ReferenceHost::SurveyWidth::Bytes:
                                     return "Bytes";
                                 case ReferenceHost::SurveyWidth::Sse2:
                                     return "Sse2";
                             }
                             return "Other";
                         });

TEST(ReferenceHostTextBytes, EachFindingIsOneMessageAndUtf16OnlyItsOwn) {
    const auto hints = [](const std::string& bytes, const char* file = "dir/day.txt") {
        ReferenceHost::TextBytesScanner scanner;
        scanner.Scan(bytes, true);
        std::string text;
        for (const std::string& hint : ReferenceHost::ReadingHints(scanner.Finish(), file, 1251))
            text += hint + "\n";
        return text;
    };
    EXPECT_EQ(hints("a\r\nb\x1A"
                    "c|d\r\n"),
              "reading stopped at byte 0x1A at offset 4 (line 2); 5 bytes after it not read\n");
    EXPECT_EQ(hints(std::string("a\0bc\nd\0e\n", 9)),
              "reading of line 1 stopped at byte 0x00 at offset 1; 2 bytes after it on that line "
              "not read; the same in 1 more line\n");
    EXPECT_EQ(hints("a|b\rc|d\re|f\r"),
              "lines end in CR alone, which ends no line (the first at offset 3, line 1): read as "
              "1 line, not 3\n");
    EXPECT_EQ(
        hints("\xEF\xBB\xBF"
              "a\r\n"),
        "warning: the file is in UTF-8 (it starts with a byte-order mark) but is read in code "
        "page 1251; convert it with: tail -c +4 dir/day.txt | iconv -f UTF-8 -t CP1251 > "
        "dir/day-cp1251.txt\n");
    EXPECT_EQ(hints("\xD0\xA1|\r\n", "\xD0\xA1\xD1\x8A\xD1\x91\xD0\xBC\xD0\xBA\xD0\xB0 1.txt"),
              "warning: the file is in UTF-8 but is read in code page 1251; read it as UTF-8 "
              "with --encoding utf-8, or convert it with: iconv "
              "-f UTF-8 -t CP1251 '\xD0\xA1\xD1\x8A\xD1\x91\xD0\xBC\xD0\xBA\xD0\xB0 1.txt' > "
              "'\xD0\xA1\xD1\x8A\xD1\x91\xD0\xBC\xD0\xBA\xD0\xB0 1-cp1251.txt'\n");
    EXPECT_EQ(hints("\xFF\xFE" + Utf16Le(u"a|\u041A\r\n"), "day"),
              "warning: the file is in UTF-16, little-endian (it starts with a byte-order mark) "
              "but is read in code page 1251; convert it with: iconv -f UTF-16 -t CP1251 day > "
              "day-cp1251\n");
    EXPECT_EQ(hints(Utf16Be(u"1|A|00011|0|0|0|0|0|\r\n"), "-d.txt"),
              "warning: the file is in UTF-16, big-endian (zero bytes before letters) but is read "
              "in code page 1251; convert it with: iconv -f UTF-16BE -t CP1251 ./-d.txt > "
              "./-d-cp1251.txt\n");
}

TEST(ReferenceHostTextBytes, AShellWordQuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(ReferenceHost::ShellWord("a/b-1.txt"), "a/b-1.txt");
    EXPECT_EQ(ReferenceHost::ShellWord("it's here.txt"), "'it'\\''s here.txt'");
    EXPECT_EQ(ReferenceHost::ShellWord("$HOME"), "'$HOME'");
    EXPECT_EQ(ReferenceHost::ShellWord("-x"), "./-x");
}

}  // namespace
