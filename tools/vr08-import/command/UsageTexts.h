#pragma once
// What --help and the manual page say besides the options, each written once
// and laid out by each in its own way.

#include <span>
#include <string>
#include <string_view>

namespace ReferenceHost {

// A term and what it means: a converter's kind, an exit status.
struct Term {
    std::string_view term;
    std::string_view text;
};

// One sentence: what the program does.
extern const std::string_view kSummary;

// The forms of the command line, each after the program's name; the first
// is the import's.
std::span<const std::string_view> UsageForms();

// The import's files, as the first form names them, and what they are.
extern const Term kFilesArgument;

// Where records and messages go, and in what form.
extern const std::string_view kOutputParagraph;

extern const std::string_view kConvertersTitle;
std::span<const Term> Converters();
extern const std::string_view kConvertersRefusal;

// Where the settings file is on this platform, in a sentence.
std::string SettingsFileSentence();
// The settings command's two ways.
std::span<const Term> SettingsUses();

std::span<const Term> ExitStatuses();

}  // namespace ReferenceHost
