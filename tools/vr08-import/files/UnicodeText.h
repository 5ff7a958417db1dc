#pragma once
// Field files in UTF-8 or UTF-16, turned into the code page the module reads
// before it reads them: the module takes only text in that code page, and
// would read the bytes of any other encoding as letters of its own.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ReferenceHost {

enum class UnicodeForm { Utf8, Utf16LittleEndian, Utf16BigEndian };

// How a file's text is encoded: by the byte-order mark at its start, else
// UTF-8 where `utf8Unmarked` says so, else none (the module's code page).
// None also for what is not a regular file, which is not opened.
std::optional<UnicodeForm> UnicodeFormOf(const std::filesystem::path& path, bool utf8Unmarked);

// "UTF-8", "UTF-16LE", "UTF-16BE".
std::string EncodingName(UnicodeForm form);

// Why a file could not be turned into the code page: the line (1-based; 0
// for none), the message, and whether memory ran out (the file and its copy
// are held whole while it is turned).
struct RecodingFailure {
    int line = 0;
    std::string message;
    bool outOfMemory = false;
};

// A line (1-based) in which characters the code page cannot hold were written
// as "?", and what the user is told of it: `"Ø" (U+00D8) cannot be written in
// code page 1251; it was read as "?"`.
struct ReplacedCharacters {
    int line = 0;
    std::string message;
};

// Writes the text of `from`, in `form` after any byte-order mark, to `to` in
// the thread's code page, line ends and every other character as they were;
// a character the code page cannot hold becomes "?", as a Windows program
// saving such text in the code page writes it, and its line is added to
// `replaced`. Fails at text that is not in `form`, and when a file cannot be
// read or written.
std::optional<RecodingFailure> Recode(const std::filesystem::path& from, UnicodeForm form,
                                      const std::filesystem::path& to,
                                      std::vector<ReplacedCharacters>& replaced);

// Whether the file starts with a byte-order mark.
bool HasByteOrderMark(const std::filesystem::path& path);

}  // namespace ReferenceHost
