/*
 * Builds the --help text as one string, either for the whole program or for a single command. The
 * wording comes from the option table and the usage texts; the code here decides only order,
 * headings and layout. Wrapped text passes through one word wrapper, which puts a label on the
 * left and its text in a column on the right, while usage lines and headings are appended as they
 * are. Each helper adds to the end of the same string, so the order of calls is the order on
 * screen.
 */
#include "tools/vr08-import/command/HelpText.h"

#include <algorithm>

#include "tools/vr08-import/command/OptionTable.h"
#include "tools/vr08-import/command/UsageTexts.h"

namespace ReferenceHost {
namespace {

// Lines are broken before this column, so that an 80-column terminal shows
// them whole.
constexpr std::size_t kWidth = 79;
// Where an option's help starts, as CLI11 lays out its own.
constexpr std::size_t kOptionColumn = 30;

std::size_t Columns(std::string_view text) {
    // UTF-8: every byte but a continuation byte starts a character.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// `text` broken into lines at spaces, after `first` (already of `indent`
// columns or shorter, padded to it); the lines after start at `indent`.
void AppendWrapped(std::string& out, std::string first, std::string_view text, std::size_t indent) {
    // A label that reaches the text column gets a line of its own. This also keeps the unsigned
    // subtraction below from wrapping round. The test for empty lets an indent of 0 pass without a
    // blank line.
    if (!first.empty() && Columns(first) >= indent) {
        out += first + "\n";
        first.clear();
    }
    std::string line = first + std::string(indent - Columns(first), ' ');
    std::size_t used = indent;
    bool lineEmpty = true;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (word.empty()) continue;
        // The 1 is the space before the word: at column 70 a word of 8 still fits (79), one of 9
        // moves down. A word too long for any line is not split but runs past the width, as an
        // empty line is never broken.
        if (!lineEmpty && used + 1 + Columns(word) > kWidth) {
            out += line + "\n";
            line.assign(indent, ' ');
            used = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            line += ' ';
            ++used;
        }
        line += word;
        used += Columns(word);
        lineEmpty = false;
    }
    out += line + "\n";
}

void AppendParagraph(std::string& out, std::string_view text) { AppendWrapped(out, "", text, 0); }

// "  --module PATH", "  -o,--output FILE".
std::string OptionLabel(const OptionRow& row) {
    std::string label = std::string("  ") + std::string(row.names);
    if (!row.argument.empty()) label += std::string(" ") + std::string(row.argument);
    return label;
}

void AppendOptions(std::string& out, std::string_view command) {
    for (const Section section :
         {Section::Input, Section::Output, Section::Csv, Section::Messages, Section::Information}) {
        // Gathered first, so that a section without rows for this command prints no heading.
        std::string lines;
        for (const OptionRow& row : OptionRows())
            if (row.command == command && row.section == section)
                AppendWrapped(lines, OptionLabel(row), row.help, kOptionColumn);
        // A command's options stand under one heading.
        if (!lines.empty())
            out += std::string("\n") +
                   (command.empty() ? std::string(SectionTitle(section)) : "Options") + ":\n" +
                   lines;
    }
}

void AppendTerms(std::string& out, std::span<const Term> terms) {
    std::size_t widest = 0;
    for (const Term& term : terms) widest = std::max(widest, Columns(term.term));
    // Two columns of margin and at least two of gap: with a widest term of 7, texts start at
    // column 11 and no term needs its own line.
    for (const Term& term : terms)
        AppendWrapped(out, "  " + std::string(term.term), term.text, widest + 4);
}

}  // namespace

std::string HelpText(std::string_view command) {
    std::string out;
    const std::span<const std::string_view> forms = UsageForms();
    if (!command.empty()) {
        for (const CommandRow& row : CommandRows())
            if (row.name == command) AppendParagraph(out, row.help);
        // Takes the last usage form whatever the command, so the list must not be empty and the
        // command's form must stay last.
        out += std::string("Usage: vr08-import ") + std::string(forms.back()) + "\n";
        AppendOptions(out, command);
        out += "\n";
        AppendParagraph(out, SettingsFileSentence());
        return out;
    }

    AppendParagraph(out, kSummary);
    // Later forms are padded by the width of "Usage: ", so the program names line up.
    for (std::size_t i = 0; i < forms.size(); ++i)
        out +=
            (i == 0 ? "Usage: vr08-import " : "       vr08-import ") + std::string(forms[i]) + "\n";
    out += "\nArguments:\n";
    AppendWrapped(out, "  " + std::string(kFilesArgument.term), kFilesArgument.text, kOptionColumn);
    AppendOptions(out, "");
    out += "\nCommands:\n";
    for (const CommandRow& row : CommandRows())
        AppendWrapped(out, "  " + std::string(row.name), row.help, kOptionColumn);

    out += "\n";
    AppendParagraph(out, kOutputParagraph);
    out += std::string("\n") + std::string(kConvertersTitle) + ":\n";
    AppendTerms(out, Converters());
    AppendWrapped(out, "", kConvertersRefusal, 2);
    out += "\n";
    AppendParagraph(out, SettingsFileSentence());
    AppendTerms(out, SettingsUses());
    out += "\nExit status:\n";
    AppendTerms(out, ExitStatuses());
    return out;
}

}  // namespace ReferenceHost
