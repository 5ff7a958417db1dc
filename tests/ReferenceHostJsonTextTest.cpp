// The reference host writes JSON without building a document; what it writes
// must be what nlohmann-json's dump gave for the same record.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Utf8.h"
#include "tools/vr08-import/output/JsonText.h"
#include "tools/vr08-import/output/PutText.h"
#include "tools/vr08-import/output/RecordText.h"

namespace {

std::string LibraryDump(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string OurString(std::string_view text) {
    std::string out;
    ReferenceHost::AppendJsonString(out, text);
    return out;
}

std::string OurNumber(double value) {
    std::string out;
    ReferenceHost::AppendJsonNumber(out, value);
    return out;
}

TEST(ReferenceHostJsonText, StringsAreEscapedAndRepairedAsTheLibraryDoes) {
    const char* const cases[] = {
        "",
        "plain",
        "\xD0\xA1\xD1\x82. 1",  // Cyrillic
        "quote \" backslash \\ slash /",
        "\b\f\n\r\t",
        "\x01\x1F\x7F",
        "\xF0\x9F\x98\x80",  // outside the BMP
        "\x80",              // a stray continuation byte
        "a\xC0\xAF",         // overlong
        "\xE0\x80\x80",      // overlong, three bytes
        "\xED\xA0\x80",      // a lone surrogate as ToUtf8 writes it
        "\xED\x9F\xBF",      // the last code point before the surrogates
        "\xE1\x80",          // cut off at the end
        "\xE1\x80x",         // cut off before a letter
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\xF0\x90\x80",      // four bytes cut to three
        "\xFF\xFE",          // never in UTF-8
        "\xC3\xA9\xC3",      // a good character, then a cut one
    };
    for (const char* text : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(text)));
        EXPECT_EQ(OurString(text), LibraryDump(text));
    }
    const std::string nul("nul \0 inside", 12);
    EXPECT_EQ(OurString(nul), LibraryDump(nul));
}

TEST(ReferenceHostJsonText, NumbersTakeTheShortestDigitsInTheLibrarysLayout) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        // value                 text
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {12.0, "12.0"},
        {1.5, "1.5"},
        {-12.25, "-12.25"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {0.000015, "1.5e-05"},
        {123456789012345.0, "123456789012345.0"},
        {1e15, "1e+15"},
        {1.5e16, "1.5e+16"},
        {1e300, "1e+300"},
        {5e-324, "5e-324"},
        {321.31053, "321.31053"},  // the library wrote 321.31053000000003
        {0.1 + 0.2, "0.30000000000000004"},
        // No few decimals: the shortest digits laid out without an exponent.
        {315.0 + 42.0 / 60 + 28.6 / 3600, "315.7079444444444"},
        {1.0 / 7000, "0.00014285714285714287"},
        {2.0 / 3 * 1e14, "66666666666666.664"},
        {123456789012345.67, "123456789012345.67"},
        {999999999999999.9, "999999999999999.9"},
        // Seventeen digits, the point after each of the first few.
        {1.2345678901234567, "1.2345678901234567"},
        {12.345678901234567, "12.345678901234567"},
        {1234567.8901234567, "1234567.8901234567"},
        {123456789.01234567, "123456789.01234567"},
        // The least and the most digits in every place.
        {1.0000000000000002, "1.0000000000000002"},
        {9.999999999999998, "9.999999999999998"},
        {99999999999999.98, "99999999999999.98"},
        // Up to three decimals and a whole part either side of 1000.
        {0.125, "0.125"},
        {9.5, "9.5"},
        {99.25, "99.25"},
        {999.999, "999.999"},
        {1000.001, "1000.001"},
        {999999.999, "999999.999"},
        {1000000.001, "1000000.001"},
        {6020425.11, "6020425.11"},
        {11258999.06, "11258999.06"},    // eight whole digits, found by the one scaling
        {11258999.125, "11258999.125"},  // past 2^50 once scaled: a decimal at a time
        // Either side of what scaling by 10^3 alone finds: the least
        // thousandth, less than one, and the most whole digits it takes.
        {0.001, "0.001"},
        {0.0005, "0.0005"},
        {99999999.999, "99999999.999"},
        {100000000.5, "100000000.5"},
        {123456789012.5, "123456789012.5"},
        // Four to eight decimals, written three, three and two at a time:
        // each side of where a piece ends.
        {0.0001234, "0.0001234"},
        {506.6401, "506.6401"},
        {318.71799, "318.71799"},
        {1.000001, "1.000001"},
        {12.3456789, "12.3456789"},
        {1.00000001, "1.00000001"},
        {1234567.1234, "1234567.1234"},
        // No sign before null: it is written before the value is known to
        // be none.
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {-std::numeric_limits<double>::quiet_NaN(), "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(OurNumber(c.value), c.text);
        // Whatever the digits, they read back as the same double.
        if (std::string(c.text) != "null") {
            EXPECT_EQ(std::strtod(c.text, nullptr), c.value);
        }
    }
}

// Significant digits of a number as written: no sign, point, exponent, or
// zeros before or after them.
std::string SignificantDigits(std::string text) {
    if (const auto e = text.find_first_of("eE"); e != std::string::npos) text.resize(e);
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return digits;
}

// Each value reads back as itself, from the very digits std::to_chars finds
// as the shortest (where two are as short, it takes the nearer one).
void ExpectShortestDigits(double value) {
    const std::string text = OurNumber(value);
    SCOPED_TRACE(text);
    ASSERT_EQ(std::strtod(text.c_str(), nullptr), value);
    char shortest[32];
    const auto end =
        std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific)
            .ptr;
    ASSERT_EQ(SignificantDigits(text), SignificantDigits(std::string(shortest, end)));
}

std::uint64_t NextState(std::uint64_t& state) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

// Doubles of every magnitude a record may hold, fixed layout or exponent,
// and any bit pattern at all, down to the subnormals.
TEST(ReferenceHostJsonText, EveryNumberReadsBackFromItsShortestDigits) {
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 20000; ++i) {
        NextState(state);
        ExpectShortestDigits(
            std::ldexp(static_cast<double>(state >> 11), static_cast<int>(state % 130) - 100));
        const double any = std::bit_cast<double>(NextState(state) & ~(std::uint64_t{1} << 63));
        if (std::isfinite(any)) ExpectShortestDigits(any);
    }
    using Limits = std::numeric_limits<double>;
    const double edges[] = {Limits::denorm_min(), 3 * Limits::denorm_min(), Limits::min(),
                            std::nextafter(Limits::min(), 0.0), Limits::max(), Limits::epsilon(),
                            // Where the layout turns to an exponent, and either side.
                            1e-4, std::nextafter(1e-4, 0.0), std::nextafter(1e-4, 1.0), 1e15,
                            std::nextafter(1e15, 0.0), std::nextafter(1e15, 1e16),
                            // Where the few decimals stop being tried.
                            1125899906842624.0, std::nextafter(1125899906842624.0, 0.0),
                            9007199254740992.0, 9007199254740994.0, 1e23, 9.999999999999999e22,
                            0.1 + 0.2, 2.0 / 3, 1.0 / 3e5};
    for (const double value : edges) ExpectShortestDigits(value);
}

// What instruments write, a whole number with a few decimals, comes out as
// those digits and no others.
TEST(ReferenceHostJsonText, FewDecimalsComeOutAsWritten) {
    std::uint64_t state = 0x2545F4914F6CDD1Du;
    for (int i = 0; i < 20000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const int decimals = static_cast<int>(state % 9);
        const std::uint64_t whole = (state >> 8) % 1000000000000u;
        std::string digits = std::to_string(whole);
        if (static_cast<int>(digits.size()) <= decimals)
            digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
        std::string text = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals)) +
                           '.' + digits.substr(digits.size() - static_cast<std::size_t>(decimals));
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text += '0';
        const double value = std::strtod(text.c_str(), nullptr);
        if (value != 0.0 && value < 1e-4) continue;  // written with an exponent
        EXPECT_EQ(OurNumber(value), text);
    }
}

// A line number is written in pieces of three digits where it has up to
// nine, and otherwise digit by digit: each side of every boundary between
// pieces and between the two ways, and the ends of the range.
TEST(ReferenceHostJsonText, WholeNumbersComeOutAsToChars) {
    const int wholes[] = {0,          1,          9,        10,        99,         100,
                          999,        1000,       100010,   999999,    1000000,    1234567,
                          9999999,    10000000,   99999999, 100000000, 123456789,  999999999,
                          1000000000, 2147483647, -1,       -99999999, -100000000, -2147483647 - 1};
    for (const int whole : wholes) {
        // Room to spare, marked, to show the digits end where it says.
        char text[ReferenceHost::kWholeBound + 8];
        std::fill(std::begin(text), std::end(text), '#');
        const char* const end = ReferenceHost::WriteWhole(text, whole);
        EXPECT_EQ(std::string(text, static_cast<std::size_t>(end - text)), std::to_string(whole));
        EXPECT_LE(end - text, static_cast<std::ptrdiff_t>(ReferenceHost::kWholeBound));
    }
}

// A line built in place takes the same pieces as a string, whatever room
// the pieces ask for: the longest escape of every byte, the longest numbers,
// a piece longer than all the line before it.
TEST(ReferenceHostJsonText, ALineBuiltInPlaceIsTheSameText) {
    const std::string controls(300, '\x01');  // each byte six, as \u0001
    const std::string broken(50, '\xFF');     // each byte three, as U+FFFD
    const double numbers[] = {-1.2345678901234567e-308, -0.00012345678901234567, 12.5, 7.0};
    std::string expected = "{";
    ReferenceHost::LineBuffer line;
    line.assign("{");
    for (int round = 0; round < 3; ++round) {
        for (const std::string* text : {&controls, &broken}) {
            expected += ',';
            line += ',';
            ReferenceHost::AppendJsonString(expected, *text);
            ReferenceHost::AppendJsonString(line, *text);
        }
        for (double value : numbers) {
            expected += ',';
            line += ',';
            ReferenceHost::AppendJsonNumber(expected, value);
            ReferenceHost::AppendJsonNumber(line, value);
        }
        ReferenceHost::AppendWhole(expected, -2147483647 - 1);
        ReferenceHost::AppendWhole(line, -2147483647 - 1);
    }
    EXPECT_EQ(std::string(line.data(), line.size()), expected);
    // Pieces of every length, each right after the one before.
    const std::string letters =
        "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!#$%&*+-/<=>?@^_~";
    std::string pieces;
    line.assign("");
    for (std::size_t size = 0; size <= letters.size(); ++size) {
        const std::string piece = letters.substr(letters.size() - size);
        pieces += piece;
        char* const at = line.Room(piece.size());
        line.EndAt(ReferenceHost::PutText(at, piece));
    }
    EXPECT_EQ(std::string(line.data(), line.size()), pieces);
    line.assign("next");
    EXPECT_EQ(std::string(line.data(), line.size()), "next");
}

// A record's text converts as every other text does, and is said to need no
// escaping only where escaping would leave it as it is.
TEST(ReferenceHostJsonText, ARecordTextIsPlainOnlyWhereJsonTakesItAsItIs) {
    const struct {
        std::wstring text;
        bool plain;
    } cases[] = {
        {L"", true},
        {L"P 12.5/a", true},
        {L"\u0422\u041e\u0427\u041a\u0410 1", true},  // Cyrillic
        {L"\u2116 7 \u20ac", true},                   // three bytes each
        {L"\x7F", true},
        {L"say \"hi\"", false},
        {L"a\\b", false},
        {L"tab\there", false},
        {L"\x1F", false},
        {std::wstring(L"\xD83D\xDE00"), false},  // a pair: left to the full check
        {std::wstring(L"lone \xD800 high"), false},
        {std::wstring(L"lone \xDC00"), false},
        // Long texts, with what matters at their end.
        {std::wstring(150, L'\u0416'), true},
        {std::wstring(70, L'a') + L"\"", false},
        {std::wstring(130, L'a') + L"\xD800", false},
    };
    const auto check = [](const std::wstring& text, bool plain) {
        SCOPED_TRACE(Platform::ToUtf8(text));
        ReferenceHost::LineBuffer buffer;
        buffer.assign("kept ");
        EXPECT_EQ(ReferenceHost::AppendRecordText(buffer, text.c_str()), plain);
        const std::string out(buffer);
        EXPECT_EQ(out, "kept " + Platform::ToUtf8(text));
        if (plain) {
            EXPECT_EQ(OurString(out.substr(5)), '"' + out.substr(5) + '"');
        }
    };
    for (const auto& [text, plain] : cases) check(text, plain);
    // Where wchar_t is wider, each element is still read as one UTF-16 unit:
    // its low 16 bits, as every other conversion reads it.
    if constexpr (sizeof(wchar_t) > 2) {
        const auto wide = [](std::uint32_t unit) {
            return L"a" + std::wstring(1, static_cast<wchar_t>(unit)) + L"b";
        };
        check(wide(0x10041), true);   // an 'A'
        check(wide(0x10022), false);  // a '"'
        check(wide(0x10000), false);  // a zero, which JSON escapes
        check(wide(0x10416), true);   // a Cyrillic letter
        check(wide(0x1D800), false);  // a lone surrogate
    }
    for (const char* ascii : {"", "P12", "a b.c-d"})
        EXPECT_TRUE(ReferenceHost::IsPlainAscii(ascii));
    for (const char* other : {"a\"b", "a\\b", "\t", "\xD0\x9F"})
        EXPECT_FALSE(ReferenceHost::IsPlainAscii(other));
}

// Every length, filled with runs of either width in either order, and each
// with one unit of every kind in each place, converts as Platform::AppendUtf8
// converts it, is plain exactly where it holds nothing JSON escapes and no
// surrogate, and reads nothing past its zero: each text and its zero are the
// whole of their own block, which the address sanitizer watches.
TEST(ReferenceHostJsonText, ARecordTextConvertsAlikeAtEveryLengthAndPlace) {
    const auto plainUnit = [](wchar_t element) {
        const auto unit = static_cast<char32_t>(element) & 0xFFFF;
        return unit >= 0x20 && unit != '"' && unit != '\\' && (unit < 0xD800 || unit > 0xDFFF);
    };
    // Which width the units of a text take, by place and length.
    const struct {
        const char* name;
        wchar_t (*unit)(std::size_t at, std::size_t size);
    } fillings[] = {
        {"ASCII", [](std::size_t, std::size_t) -> wchar_t { return L'a'; }},
        {"two bytes", [](std::size_t, std::size_t) -> wchar_t { return L'\u0416'; }},
        {"two bytes, then ASCII",
         [](std::size_t at, std::size_t size) -> wchar_t {
             return at < size / 2 ? L'\u0422' : L'0' + static_cast<wchar_t>(at % 10);
         }},
        {"ASCII, then two bytes",
         [](std::size_t at, std::size_t size) -> wchar_t {
             return at < size / 2 ? L'p' : L'\u044F';
         }},
        {"alternate",
         [](std::size_t at, std::size_t) -> wchar_t { return at % 2 == 0 ? L'\u0401' : L' '; }},
    };
    std::vector<wchar_t> odd = {0x00,   0x1F,   L' ',   L'"',      L'\\',  0x7F,
                                0x80,   0x7FF,  0x800,  0x2116,    0xFFFF, 0xD800,
                                0xDBFF, 0xDC00, 0xDFFF, L'\u0416', L'9'};
    // Where wchar_t is wider, only the low 16 bits of an element count.
    if constexpr (sizeof(wchar_t) > 2) {
        for (const std::uint32_t wide :
             {0x10041u, 0x10022u, 0x10000u, 0x10416u, 0x1D800u, 0xFFFF0041u, 0x7FFF0416u})
            odd.push_back(static_cast<wchar_t>(wide));
    }
    int failures = 0;
    // `text` ends with its zero; a zero put in its middle ends it there.
    const auto check = [&](const std::vector<wchar_t>& text, const char* filling) {
        const std::wstring_view view(text.data());
        const bool plain = std::all_of(view.begin(), view.end(), plainUnit);
        std::string expected = "kept ";
        Platform::AppendUtf8(expected, view);
        // A buffer with room, and one that must grow first.
        ReferenceHost::LineBuffer roomy;
        roomy.Room(4096);
        ReferenceHost::LineBuffer fresh;
        for (ReferenceHost::LineBuffer* buffer : {&roomy, &fresh}) {
            buffer->assign("kept ");
            const bool said = ReferenceHost::AppendRecordText(*buffer, text.data());
            if ((said != plain || std::string(*buffer) != expected) && ++failures <= 10) {
                std::string units;
                for (const wchar_t unit : view)
                    units += std::to_string(static_cast<std::uint32_t>(unit)) + ' ';
                ADD_FAILURE() << filling << ", " << view.size() << " units: " << units
                              << (buffer == &roomy ? "(with room)" : "(growing)");
            }
        }
    };
    for (const auto& filling : fillings) {
        for (std::size_t size = 0; size <= 40; ++size) {
            std::vector<wchar_t> text(size + 1, 0);
            for (std::size_t at = 0; at < size; ++at) text[at] = filling.unit(at, size);
            check(text, filling.name);
            for (std::size_t at = 0; at < size; ++at) {
                const wchar_t kept = text[at];
                for (const wchar_t unit : odd) {
                    text[at] = unit;
                    check(text, filling.name);
                }
                text[at] = kept;
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
