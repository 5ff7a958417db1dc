// vr08-import's --output file: written beside and put in place only at the
// end, so that a run that fails leaves the old file whole and nothing beside
// it; and the words for a module that ran out of memory on a file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/HResultException.h"
#include "testsupport/TempFile.h"
#include "tools/vr08-import/module/ModuleFailure.h"
#include "tools/vr08-import/output/OutputFile.h"

namespace {

using ReferenceHost::OutputFile;

std::string Content(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

TEST(ReferenceHostOutputFile, ReplacesTheFileOnlyWhenCommitted) {
    const Testing::TempFile old("old\n", ".jsonl");
    const std::filesystem::path& path = old.Path();
    const std::filesystem::path partial = OutputFile::PartialPath(path, 0);
    {
        OutputFile file(path);
        file.Stream() << "half";
        file.Stream().flush();
        EXPECT_TRUE(Exists(partial));
        EXPECT_EQ(Content(path), "old\n");
    }
    // Given up: the old file whole, nothing beside it.
    EXPECT_EQ(Content(path), "old\n");
    EXPECT_FALSE(Exists(partial));

    {
        OutputFile file(path);
        file.Stream() << "new\n";
        file.Commit();
    }
    EXPECT_EQ(Content(path), "new\n");
    EXPECT_FALSE(Exists(partial));
}

// A file beside left by a run that was killed is neither taken over nor in
// the way.
TEST(ReferenceHostOutputFile, LeavesAFileBesideOfAnotherRunAlone) {
    const Testing::TempFile target("", ".jsonl");
    const std::filesystem::path leftover = OutputFile::PartialPath(target.Path(), 0);
    std::ofstream(leftover, std::ios::binary) << "another run's";
    {
        OutputFile file(target.Path());
        file.Stream() << "records\n";
        file.Commit();
    }
    EXPECT_EQ(Content(target.Path()), "records\n");
    EXPECT_EQ(Content(leftover), "another run's");
    EXPECT_FALSE(Exists(OutputFile::PartialPath(target.Path(), 1)));
    std::filesystem::remove(leftover);
}

TEST(ReferenceHostOutputFile, RefusesAFolderAndAPlaceThatCannotHoldAFile) {
    const Testing::TempFile file("", ".txt");
    const std::filesystem::path folder = file.Path().parent_path();
    const auto open = [](const std::filesystem::path& path) {
        return std::make_unique<OutputFile>(path);
    };
    EXPECT_THROW(open(folder), ReferenceHost::OutputFileError);
    EXPECT_THROW(open(file.Path() / "records.jsonl"), ReferenceHost::OutputFileError);
}

TEST(ReferenceHostModuleFailure, SaysHowMuchMemoryAFileNeeds) {
    const struct {
        double bytes;
        const char* text;
    } sizes[] = {
        // bytes          text
        {0, "0 bytes"},    {1, "1 byte"},     {999, "999 bytes"}, {1000, "1 kB"},
        {1499, "1.5 kB"},  {9949, "9.9 kB"},  {99'499, "99 kB"},  {999'499, "999 kB"},
        {999'500, "1 MB"}, {300e6, "300 MB"}, {1.32e9, "1.3 GB"}, {5e15, "5000 TB"},
    };
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.bytes);
        EXPECT_EQ(ReferenceHost::SizeText(size.bytes), size.text);
    }

    // What a file needs is its text widened plus what each line costs
    // besides: a string of its own in a vector that doubles as it fills.
    const bool wide = sizeof(wchar_t) == 4;
    const struct {
        ReferenceHost::FileShape file;
        const char* linux = nullptr;
        const char* windows = nullptr;
    } files[] = {
        // size, lines, text, longest line      Linux, Windows
        // Field lines of 100 bytes with CR LF.
        {{100'000'000, 1'000'000, 98'000'000, 98},
         "462 MB for this file of 100 MB (4.6 times its size)",
         "264 MB for this file of 100 MB (2.6 times its size)"},
        // Ten million empty lines: the strings are all of it.
        {{20'000'000, 10'000'000, 0, 0},
         "805 MB for this file of 20 MB (40 times its size, for its 10000000 lines, each a string "
         "of "
         "32 bytes besides its text)",
         "805 MB for this file of 20 MB (40 times its size, for its 10000000 lines, each a string "
         "of "
         "32 bytes besides its text)"},
        // One line (its lines end in CR alone): the line read is most of it.
        {{20'000'000, 1, 20'000'000, 20'000'000},
         "450 MB for this file of 20 MB (23 times its size, and 18 times its longest line, of 20 "
         "MB)",
         "272 MB for this file of 20 MB (14 times its size, and 12 times its longest line, of 20 "
         "MB)"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.file.lines);
        EXPECT_EQ(ReferenceHost::OutOfMemoryReason(file.file),
                  std::string("not enough memory: the module needs about ") +
                      (wide ? file.linux : file.windows));
    }
    EXPECT_EQ(ReferenceHost::OutOfMemoryReason(std::nullopt),
              "not enough memory: the module holds a whole file in memory, each line a wide "
              "string of its own, and long lines several times over");
}

// What left the module, in words: memory running out is said as such.
TEST(ReferenceHostModuleFailure, NamesWhatTheModuleThrew) {
    static constexpr ReferenceHost::FileShape kFile{1000, 10, 980, 98};
    const auto described = [](auto&& failure) {
        try {
            throw failure;
        } catch (...) {
            return ReferenceHost::DescribeModuleFailure(kFile);
        }
    };
    EXPECT_EQ(described(std::bad_alloc()), ReferenceHost::OutOfMemoryReason(kFile));
    EXPECT_EQ(described(Platform::HResultException(Platform::kOutOfMemory)),
              ReferenceHost::OutOfMemoryReason(kFile));
    EXPECT_EQ(described(Platform::HResultException(static_cast<HRESULT>(0x80004005L))),
              "the module failed with status 0x80004005");
    EXPECT_EQ(described(std::runtime_error("the reason")), "the module failed: the reason");
    EXPECT_EQ(described(42), "the module raised an exception");
}

}  // namespace
