// vr08-import's settings file: what the module reads from it, every line it
// does not use, and what is written back.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Config.h"
#include "testsupport/TempFile.h"
#include "tools/vr08-import/module/SettingsFile.h"

namespace {

using ReferenceHost::SettingsFile;

std::string Utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes;
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// The lines not used, one "LINE: reason" each, parted by '\n'.
std::string Unused(const SettingsFile& settings) {
    std::string text;
    for (const auto& unused : settings.UnusedLines())
        text += std::to_string(unused.line) + ": " + unused.reason + '\n';
    return text;
}

TEST(ReferenceHostSettingsFile, ReadsEveryEncodingAndNamesEachLineNotUsed) {
    const struct {
        std::string bytes;
        int value;  // what ReadInt(CodeStartPos, 19) gives
        const char* unused;
    } cases[] = {
        // bytes of the file                                  value  lines not used
        {"CodeStartPos=5\n", 5, ""},
        {"  CodeStartPos = 5 \r\n# a note\n\n", 5, ""},
        {"\xEF\xBB\xBF"
         "CodeStartPos=5\r\n",
         5, ""},
        {Utf16(u"\uFEFFCodeStartPos=5\r\n", false), 5, ""},  // as Notepad saves
        {Utf16(u"\uFEFFCodeStartPos=5", true), 5, ""},
        {"CodeStartPos=+5\n", 5, ""},
        // Outside what the settings page takes: the module would use it
        // unchecked, and every code would come out empty.
        {"CodeStartPos=-3\n", 19,
         "1: CodeStartPos=-3 is outside 1 to 39, which the settings page takes; the module's "
         "default stands\n"},
        {"CodeStartPos=0\n", 19,
         "1: CodeStartPos=0 is outside 1 to 39, which the settings page takes; the module's "
         "default stands\n"},
        {"CodeStartPos=40\n", 19,
         "1: CodeStartPos=40 is outside 1 to 39, which the settings page takes; the module's "
         "default stands\n"},
        {"CodeStartPos=-2147483648\n", 19,
         "1: CodeStartPos=-2147483648 is outside 1 to 39, which the settings page takes; the "
         "module's default stands\n"},
        {"CodeStartPos=1\n", 1, ""},
        {"CodeStartPos=39\n", 39, ""},
        {"", 19, ""},
        {"codestartpos=5\n", 19,
         "1: the module reads no key \"codestartpos\" (keys are case-sensitive: it reads "
         "CodeStartPos)\n"},
        {"Other=1\nCodeStartPos=5\n", 5, "1: the module reads no key \"Other\"\n"},
        {"CodeStartPos 5\n", 19, "1: no key=value in \"CodeStartPos 5\"\n"},
        {"CodeStartPos=3\nCodeStartPos=5\n", 5, "1: CodeStartPos is set again on line 2\n"},
        {"CodeStartPos=nineteen\n", 19,
         "1: CodeStartPos=nineteen is not a whole number; the module's default stands\n"},
        {"CodeStartPos=+-5\n", 19,
         "1: CodeStartPos=+-5 is not a whole number; the module's default stands\n"},
        {"CodeStartPos=99999999999\n", 19,
         "1: CodeStartPos=99999999999 is too large (the settings page takes 1 to 39); the "
         "module's default stands\n"},
        {"CodeStartPos=-99999999999\n", 19,
         "1: CodeStartPos=-99999999999 is too small (the settings page takes 1 to 39); the "
         "module's default stands\n"},
        {"CodeStartPos=\n", 19,
         "1: CodeStartPos= is not a whole number; the module's default stands\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        SettingsFile settings = SettingsFile::Parse(c.bytes);
        EXPECT_EQ(settings.ReadInt(L"CodeStartPos", 19), c.value);
        EXPECT_EQ(Unused(settings), c.unused);
        // What the module took is said; a default it fell back on is not.
        const std::vector<std::string> taken = settings.TakenSettings();
        if (std::string(c.unused).empty() && !c.bytes.empty()) {
            EXPECT_EQ(taken, std::vector<std::string>{"CodeStartPos=" + std::to_string(c.value)});
        } else if (c.value == 19) {
            EXPECT_TRUE(taken.empty());
        }
    }
}

TEST(ReferenceHostSettingsFile, WritingKeepsTheLinesTheModuleDidNotSet) {
    SettingsFile settings =
        SettingsFile::Parse("\xEF\xBB\xBF# mine\r\nOther=1\r\nCodeStartPos=3\r\njunk\r\n");
    settings.WriteInt(L"CodeStartPos", 7);
    settings.WriteInt(L"NewKey", 2);
    EXPECT_EQ(settings.Text(),
              "\xEF\xBB\xBF# mine\r\nOther=1\r\nCodeStartPos=7\r\njunk\r\nNewKey=2\r\n");

    // Lines not set stay byte for byte: blanks around them, a first line that
    // begins like a byte-order mark, a last line without its line end (which
    // a line added after it gives it), UTF-16 written back as UTF-16.
    //   file                                   written back
    const struct {
        std::string_view file;
        std::string_view written;
    } cases[] = {
        {"  # note \n\n\tOther = 1 \nCodeStartPos=3",
         "  # note \n\n\tOther = 1 \nCodeStartPos=7\n"},
        {" \xFF\xFEx=1\n", " \xFF\xFEx=1\nCodeStartPos=7\n"},
        {"# mine\r\nlast", "# mine\r\nlast\r\nCodeStartPos=7\r\n"},
        {std::string_view("\xFF\xFE#\0\r\0\n\0", 8),
         std::string_view("\xFF\xFE#\0\r\0\n\0C\0o\0d\0e\0S\0t\0a\0r\0t\0P\0o\0s\0=\0"
                          "7\0\r\0\n\0",
                          40)},
        // A note holding a surrogate without its other half (Windows lets
        // wide text hold one) keeps that unit, not three U+FFFD.
        {std::string_view("\xFF\xFE#\0\x3D\xD8\n\0", 8),
         std::string_view("\xFF\xFE#\0\x3D\xD8\n\0C\0o\0d\0e\0S\0t\0a\0r\0t\0P\0o\0s\0=\0"
                          "7\0\n\0",
                          38)},
        {std::string_view("\xFE\xFF\0#\xDC\x01\0\n", 8),
         std::string_view("\xFE\xFF\0#\xDC\x01\0\n\0C\0o\0d\0e\0S\0t\0a\0r\0t\0P\0o\0s\0="
                          "\0007\0\n",
                          38)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file));
        SettingsFile kept = SettingsFile::Parse(c.file);
        kept.WriteInt(L"CodeStartPos", 7);
        EXPECT_EQ(kept.Text(), c.written);
        EXPECT_EQ(SettingsFile::Parse(kept.Text()).ReadInt(L"CodeStartPos", 19), 7);
    }

    SettingsFile fresh;
    fresh.WriteInt(L"CodeStartPos", 7);
    EXPECT_EQ(fresh.Text(),
              "# vr08-import settings, kept through the module's SaveSettings\nCodeStartPos=7\n");
}

// Saving replaces the file the link leads to, never the link, and the file
// keeps its owner's mode (a private 0600 stays private).
TEST(ReferenceHostSettingsFile, SavingWritesThroughALinkAndKeepsTheMode) {
    if (VR08_WINDOWS) GTEST_SKIP() << "links and modes are Linux's";
    namespace fs = std::filesystem;
    const Testing::TempFile real("# mine\nCodeStartPos=3\n", ".conf");
    fs::permissions(real.Path(), fs::perms::owner_read | fs::perms::owner_write);
    const fs::path link = real.Path().string() + ".link";
    fs::create_symlink(real.Path().filename(), link);

    SettingsFile settings = SettingsFile::Read(link);
    settings.WriteInt(L"CodeStartPos", 7);
    settings.Write(link);

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(real.Path()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(SettingsFile::Read(real.Path()).ReadInt(L"CodeStartPos", 19), 7);
    fs::remove(link);
}

}  // namespace
