// Runs unchanged on both builds: on Windows the real API is the oracle for the
// tables the POSIX stand-ins are made of.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/AnsiText.h"
#include "platform/Bstr.h"
#include "platform/Config.h"
#include "platform/TextFile.h"
#include "platform/Utf8.h"
#include "platform/WhiteSpace.h"
#include "testsupport/TempFile.h"

namespace {

// What the Windows C runtime classes as wide white space, over the whole BMP.
const std::set<unsigned> kWindowsSpaces = {
    0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020, 0x00A0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003,
    0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};

TEST(PlatformWhiteSpace, MatchesTheWindowsRuntimeOverTheWholeBmp) {
    std::set<unsigned> spaces;
    for (unsigned c = 0; c <= 0xFFFF; ++c)
        if (Platform::IsSpace(static_cast<wchar_t>(c))) spaces.insert(c);
    EXPECT_EQ(spaces, kWindowsSpaces);
}

struct CodePageTable {
    unsigned codePage;
    char16_t upperHalf[128];
};
#define VR08_CODE_PAGE(number, ...) {number, {__VA_ARGS__}},
const CodePageTable kTables[] = {
#include "platform/posix/CodePageTables.inc"
};
#undef VR08_CODE_PAGE

std::wstring ExpectedDecoding(const CodePageTable& table, const std::string& bytes) {
    std::wstring out;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0) break;
        out.push_back(byte < 0x80 ? wchar_t{byte} : wchar_t{table.upperHalf[byte - 0x80]});
    }
    return out;
}

std::string EveryByteFromOne() {
    std::string bytes;
    for (int b = 1; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    return bytes;
}

#if VR08_WINDOWS
TEST(PlatformAnsiText, TablesMatchMultiByteToWideCharForEveryByte) {
    for (const auto& table : kTables) {
        SCOPED_TRACE(table.codePage);
        for (int b = 0; b < 256; ++b) {
            const char in = static_cast<char>(b);
            wchar_t out = 0xFFFF;
            ASSERT_EQ(MultiByteToWideChar(table.codePage, 0, &in, 1, &out, 1), 1);
            EXPECT_EQ(static_cast<unsigned>(out),
                      b < 0x80 ? unsigned(b) : unsigned(table.upperHalf[b - 0x80]))
                << "byte " << b;
        }
    }
}
#else
// Where a language is written in more than one script, the script decides
// (sr_RS@latin, sr-Latn-RS).
TEST(PlatformAnsiText, CodePageFollowsTheOverrideThenTheLocale) {
    const struct {
        const char* override;
        const char* lcAll;
        const char* lang;
        unsigned codePage;
    } cases[] = {
        {"1251", "", "", 1251},        {"1250", "ru_RU.UTF-8", "", 1250},
        {"", "ru_RU.UTF-8", "", 1251}, {"", "uk_UA", "", 1251},
        {"", "", "bg_BG.UTF-8", 1251}, {"", "pl_PL", "", 1250},
        {"", "de_DE.UTF-8", "", 1252}, {"", "el_GR", "", 1253},
        {"", "tr_TR", "", 1254},       {"", "he_IL", "", 1255},
        {"", "ar_EG", "", 1256},       {"", "lt_LT", "", 1257},
        {"", "vi_VN", "", 1258},       {"", "th_TH", "", 874},
        {"", "C", "ru_RU", 1252},      {"", "", "", 1252},
        {"932", "ru_RU", "", 1251},    {"x", "", "sr_RS", 1251},
        {"", "sr_RS@latin", "", 1250}, {"", "sr_RS.UTF-8@latin", "", 1250},
        {"", "sr-Latn-RS", "", 1250},  {"", "sr_ME", "", 1251},
        {"", "uz_UZ", "", 1254},       {"", "uz_UZ@cyrillic", "", 1251},
        {"", "az_AZ", "", 1254},       {"", "az-Cyrl-AZ", "", 1251},
        {"", "bs_BA", "", 1250},       {"", "bs-Cyrl-BA", "", 1251},
        {"", "tk_TM", "", 1250},       {"", "ug_CN", "", 1256},
        {"", "be_BY@latin", "", 1251}, {"", "de_DE@euro", "", 1252},
    };
    const char* saved[] = {std::getenv(Platform::kCodePageVariable), std::getenv("LC_ALL"),
                           std::getenv("LANG")};
    const std::string keep[] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "",
                                saved[2] ? saved[2] : ""};
    // The test program runs one thread, so the environment may change here.
    // NOLINTBEGIN(concurrency-mt-unsafe)
    unsetenv("LC_CTYPE");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.override) + "/" + c.lcAll + "/" + c.lang);
        setenv(Platform::kCodePageVariable, c.override, 1);
        setenv("LC_ALL", c.lcAll, 1);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(Platform::ThreadAnsiCodePage(), c.codePage);
    }
    setenv(Platform::kCodePageVariable, keep[0].c_str(), 1);
    setenv("LC_ALL", keep[1].c_str(), 1);
    setenv("LANG", keep[2].c_str(), 1);
    // NOLINTEND(concurrency-mt-unsafe)
}
#endif

TEST(PlatformAnsiText, DecodesEveryByteAsTheThreadCodePageMapsIt) {
    const unsigned codePage = Platform::ThreadAnsiCodePage();
    ASSERT_EQ(codePage, 1251u) << "the tests run with the Russian ANSI code page";
    const CodePageTable* table = nullptr;
    for (const auto& t : kTables)
        if (t.codePage == codePage) table = &t;
    ASSERT_NE(table, nullptr);

    const Platform::AnsiDecoder decoder;
    std::wstring out;
    const std::string bytes = EveryByteFromOne();
    decoder.Decode(bytes, out);
    EXPECT_EQ(out, ExpectedDecoding(*table, bytes));
    EXPECT_EQ(out[0x98 - 1], L'\u0098');
    EXPECT_EQ(out[0xC0 - 1], L'\u0410');

    decoder.Decode(std::string("ab\0cd", 5), out);
    EXPECT_EQ(out, L"ab");
    decoder.Decode(std::string(1000, '\xFF'), out);
    EXPECT_EQ(out, std::wstring(1000, L'\u044F'));
}

// The two ways to read a line, which must give the same lines: the one the
// module reads with, and the one that costs no call while the next LF is in
// the block already read.
using ReadLineWith = bool (Platform::TextFileReader::*)(std::string_view&);
constexpr ReadLineWith kReadLineWays[] = {&Platform::TextFileReader::ReadLine,
                                          &Platform::TextFileReader::NextLine};

TEST(PlatformTextFile, ReadsLinesInTextMode) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"empty", "", {}},
        {"one LF", "\n", {""}},
        {"no final LF", "a\nb", {"a", "b"}},
        {"final LF", "a\nb\n", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR", "a\rb\r", {"a\rb\r"}},
        {"CR CR LF", "a\r\r\nb", {"a\r", "b"}},
        {"0x1A", "a\nb\x1A\nc\n", {"a", "b"}},
        {"0x1A first",
         "\x1A"
         "a\n",
         {}},
        {"zero byte", std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
        {"bytes above 0x7F", "\xC0\xFF\n", {"\xC0\xFF"}},
    };
    for (const auto& c : cases) {
        for (const ReadLineWith read : kReadLineWays) {
            SCOPED_TRACE(std::string(c.name) + (read == kReadLineWays[0] ? "" : ", NextLine"));
            const Testing::TempFile file(c.bytes);
            Platform::TextFileReader reader(file.WidePath());
            ASSERT_TRUE(reader.IsOpen());
            std::vector<std::string> lines;
            std::string_view line;
            while ((reader.*read)(line)) {
                EXPECT_EQ(line.data()[line.size()], '\0');
                lines.emplace_back(line);
            }
            EXPECT_EQ(lines, c.lines);
            EXPECT_FALSE((reader.*read)(line));
        }
    }
}

// Text mode one byte at a time, as the C runtime defines it: the model that
// reading in blocks must match wherever a block ends.
std::vector<std::string> TextModeLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\x1A'; ++i) {
        open = true;
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        if (bytes[i] == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            open = false;
        } else {
            line += bytes[i];
        }
    }
    if (open) lines.push_back(line);
    return lines;
}

// Files of a few hundred kilobytes dense in CRs, LFs and zero bytes, some
// with a line longer than any block and some cut by 0x1A, so that blocks end
// on a CR, between CR and LF, and inside long lines.
TEST(PlatformTextFile, ReadsLinesAcrossBlocksAsTextModeDoes) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        unsigned state = seed;
        auto next = [&state](unsigned range) {
            state = state * 1103515245u + 12345u;
            return (state >> 8) % range;
        };
        std::string bytes;
        static constexpr char kAlphabet[] = {'a',  'a',  'a',  'b',  '\r',
                                             '\r', '\n', '\n', '\0', '\xC0'};
        for (std::size_t i = 0; i < 400'000; ++i) bytes += kAlphabet[next(sizeof kAlphabet)];
        if (seed % 3 == 0) bytes.insert(next(200'000), 150'000, 'x');
        if (seed % 4 == 0) bytes[300'000 + next(50'000)] = '\x1A';

        const Testing::TempFile file(bytes);
        for (const ReadLineWith read : kReadLineWays) {
            SCOPED_TRACE(read == kReadLineWays[0] ? "ReadLine" : "NextLine");
            Platform::TextFileReader reader(file.WidePath());
            ASSERT_TRUE(reader.IsOpen());
            std::vector<std::string> lines;
            std::string_view line;
            while ((reader.*read)(line)) lines.emplace_back(line);
            EXPECT_TRUE(lines == TextModeLines(bytes));
        }
    }
}

TEST(PlatformTextFile, AMissingFileOrAFolderDoesNotOpen) {
    const Testing::TempFile file("x\n");
    const std::wstring folder = file.WidePath().substr(0, file.WidePath().find_last_of(L"/\\"));
    for (const std::wstring& path : {Testing::MissingPath(), folder}) {
        SCOPED_TRACE(Platform::ToUtf8(path));
        Platform::TextFileReader reader(path);
        EXPECT_FALSE(reader.IsOpen());
        std::string_view line;
        EXPECT_FALSE(reader.ReadLine(line));
    }
}

TEST(PlatformTextFile, OpensPathsWithCyrillicNamesAndSurrogatePairs) {
    for (const char* suffix : {"-Станция.txt", "-\U0001F600.txt"}) {
        SCOPED_TRACE(suffix);
        const Testing::TempFile file("x\n", suffix);
        Platform::TextFileReader reader(file.WidePath());
        EXPECT_TRUE(reader.IsOpen());
    }
}

#if !VR08_WINDOWS
// A file name that is not UTF-8 (here in CP1251) still names its file.
TEST(PlatformTextFile, OpensANameThatIsNotUtf8ThroughItsWidePath) {
    const Testing::TempFile file("x\n", "-\xD1\xF2.txt");
    Platform::TextFileReader reader(Platform::WidePathOf(file.Path().native()));
    EXPECT_TRUE(reader.IsOpen());
}

// Where wchar_t is wider than UTF-16, a path may hold what UTF-16 cannot:
// such a path names no file, least of all the one its low bits would name.
TEST(PlatformTextFile, APathThatIsNotUtf16OpensNothing) {
    const struct {
        const char* name;
        const char* suffix;       // the file that lies there, in UTF-8 or raw bytes
        std::wstring_view found;  // the part of its wide path that is replaced
        std::wstring invalid;
    } cases[] = {
        {"element above 0xFFFF", "-\uF600.txt", L"\uF600", {wchar_t(0x1F600)}},
        {"lone high surrogate", "-\xED\xA0\xBD.txt", L"\uFFFD\uFFFD\uFFFD", {wchar_t(0xD83D)}},
        {"lone low surrogate", "-\xED\xB8\x80.txt", L"\uFFFD\uFFFD\uFFFD", {wchar_t(0xDE00)}},
        {"pair reversed",
         "-\xED\xB8\x80\xED\xA0\xBD.txt",
         L"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD",
         {wchar_t(0xDE00), wchar_t(0xD83D)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Testing::TempFile file("x\n", c.suffix);
        std::wstring path = file.WidePath();
        const auto at = path.rfind(c.found);
        ASSERT_NE(at, std::wstring::npos);
        path.replace(at, c.found.size(), c.invalid);
        Platform::TextFileReader reader(path);
        EXPECT_FALSE(reader.IsOpen());
    }
}
#endif

TEST(PlatformUtf8, PathBytesRoundTripThroughTheirWideForm) {
    const struct {
        std::string bytes;
        std::wstring wide;
    } cases[] = {
        // bytes of a name            its wide form
        {"a/b.txt", L"a/b.txt"},
        {"\xD0\xA1\xD1\x82.txt", L"\u0421\u0442.txt"},               // UTF-8
        {"\xD1\xF2.txt", {0xDCD1, 0xDCF2, L'.', L't', L'x', L't'}},  // CP1251
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},                      // a pair
        {"\xED\xB3\x91", {0xDCED, 0xDCB3, 0xDC91}},  // an encoded surrogate is not UTF-8
        {"\xC3", {0xDCC3}},
        {"\xFF\xD0\x96", {0xDCFF, 0x0416}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Platform::WidePathOf(c.bytes), c.wide);
        EXPECT_EQ(Platform::BytePathOf(c.wide), c.bytes);
    }
}

TEST(PlatformUtf8, AWidePathThatHoldsNoBytesNamesNoFile) {
    const std::wstring paths[] = {
        {L'a', 0xD83D},    // half a pair
        {0xDE00, L'a'},    // the other half
        {0xDC41},          // a held byte below 0x80
        {0xDCC3, 0xDCA9},  // held bytes that read as UTF-8 (U+00E9)
    };
    for (const std::wstring& path : paths) {
        SCOPED_TRACE(Platform::ToUtf8(path));
        EXPECT_EQ(Platform::BytePathOf(path), std::nullopt);
    }
    if constexpr (sizeof(wchar_t) > 2) {
        // A unit above U+FFFF: never a UTF-16 unit, so no file's name.
        EXPECT_EQ(Platform::BytePathOf(std::wstring(1, static_cast<wchar_t>(0x1F600))),
                  std::nullopt);
    }
}

TEST(PlatformBstr, HoldsItsLengthAndText) {
    const Platform::UniqueBstr text(SysAllocString(L"Код"));
    ASSERT_TRUE(text);
    EXPECT_EQ(SysStringLen(text.Get()), 3u);
    EXPECT_EQ(Platform::BstrText(text.Get()), L"Код");
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(Platform::BstrText(nullptr), L"");
}

TEST(PlatformUtf8, RoundTripsUtf16) {
    const std::wstring text = L"a\u00A0Ж\u20AC";
    EXPECT_EQ(Platform::ToUtf8(text), "a\u00A0Ж\u20AC");
    EXPECT_EQ(Platform::FromUtf8(Platform::ToUtf8(text)), text);
    const std::wstring pair = {wchar_t(0xD83D), wchar_t(0xDE00)};  // U+1F600 as UTF-16
    EXPECT_EQ(Platform::ToUtf8(pair), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Platform::FromUtf8("\xF0\x9F\x98\x80"), pair);
    EXPECT_EQ(Platform::FromUtf8("a\xFF"
                                 "b\xC3"),
              L"a\uFFFDb\uFFFD");
}

}  // namespace
