#include "tools/vr08-import/command/ManPage.h"

#include <cctype>
#include <cstdio>

#include "tools/vr08-import/command/OptionTable.h"
#include "tools/vr08-import/command/UsageTexts.h"

namespace ReferenceHost {
namespace {

// Text as roff prints it, not as a request or an escape: the backslash
// escaped, '-' a minus (which man prints as the ASCII hyphen a reader
// copies into a shell), quotes as the ASCII ones, and every other
// character by its code point, so that no input encoding is assumed.
std::string Roff(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            const char c = text[i++];
            if (c == '\\')
                out += "\\e";
            else if (c == '-')
                out += "\\-";
            else if (c == '\'')
                out += "\\(aq";
            else if (c == '`')
                out += "\\(ga";
            else
                out += c;
            continue;
        }
        // Our own texts, valid UTF-8.
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        char32_t code = byte & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        char escape[16];
        const int written =
            std::snprintf(escape, sizeof escape, "\\[u%04X]", static_cast<unsigned>(code));
        if (written > 0) out.append(escape, static_cast<std::size_t>(written));
    }
    // A line that starts with '.' would be read as a request.
    if (!out.empty() && out.front() == '.') out.insert(0, "\\&");
    return out;
}

std::string Bold(std::string_view text) { return std::string("\\fB") + Roff(text) + "\\fR"; }

// What an option takes: a placeholder in capitals (FILE, N) in italics, the
// words to type (csv, utf-8) in bold, the marks between them as they are.
std::string Argument(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        bool capitals = true;
        while (end < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-')) {
            capitals = capitals && !std::islower(static_cast<unsigned char>(text[end]));
            ++end;
        }
        if (end == i) {
            out += Roff(text.substr(i, 1));
            ++i;
            continue;
        }
        const std::string_view word = text.substr(i, end - i);
        out += capitals ? std::string("\\fI") + Roff(word) + "\\fR" : Bold(word);
        i = end;
    }
    return out;
}

// "\fB\-o\fR, \fB\-\-output\fR \fIFILE\fR".
std::string OptionTag(const OptionRow& row) {
    std::string tag;
    std::string_view names = row.names;
    while (!names.empty()) {
        const std::size_t comma = names.find(',');
        if (!tag.empty()) tag += ", ";
        tag += Bold(names.substr(0, comma));
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    if (!row.argument.empty()) tag += std::string(" ") + Argument(row.argument);
    return tag;
}

void AppendOption(std::string& out, const OptionRow& row) {
    out += std::string(".TP\n") + OptionTag(row) + "\n" + Roff(row.help) + ".\n";
}

void AppendTerms(std::string& out, std::span<const Term> terms) {
    for (const Term& term : terms)
        out += std::string(".TP\n") + Bold(term.term) + "\n" + Roff(term.text) + "\n";
}

}  // namespace

std::string ManPage() {
    std::string out =
        ".\\\" Written by vr08-import --man from the table its --help is made from.\n"
        ".TH VR08\\-IMPORT 1 \"\" \"vr08\\-import " VR08_VERSION
        "\" \"User Commands\"\n"
        // Words such as SetAngleA are names, never to be broken.
        ".nh\n";
    // "imports field files ...", without its full stop.
    std::string name(kSummary.substr(0, kSummary.size() - 1));
    name.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(name.front())));
    out += std::string(".SH NAME\nvr08\\-import \\- ") + Roff(name) + "\n";

    out += ".SH SYNOPSIS\n";
    for (const std::string_view form : UsageForms())
        out += Bold("vr08-import") + " " + Argument(form) + "\n.br\n";

    out += std::string(".SH DESCRIPTION\n") + Roff(kSummary) + "\n.PP\n" + Roff(kOutputParagraph) +
           "\n";

    out += std::string(".SH OPTIONS\n.TP\n") + Argument(kFilesArgument.term) + "\n" +
           Roff(kFilesArgument.text) + ".\n";
    for (const Section section :
         {Section::Input, Section::Output, Section::Csv, Section::Messages, Section::Information}) {
        out += std::string(".SS \"") + Roff(SectionTitle(section)) + "\"\n";
        for (const OptionRow& row : OptionRows())
            if (row.command.empty() && row.section == section) AppendOption(out, row);
    }

    out += ".SH COMMANDS\n";
    for (const CommandRow& command : CommandRows()) {
        out += std::string(".TP\n") + Bold(command.name) + "\n" + Roff(command.help) + ".\n.RS\n";
        for (const OptionRow& row : OptionRows())
            if (row.command == command.name) AppendOption(out, row);
        out += ".RE\n";
    }

    out += std::string(".SH CONVERTERS\n") + Roff(kConvertersTitle) + ":\n";
    AppendTerms(out, Converters());
    out += std::string(".PP\n") + Roff(kConvertersRefusal) + "\n";

    out += std::string(".SH FILES\n") + Roff(SettingsFileSentence()) + "\n";
    AppendTerms(out, SettingsUses());

    out += ".SH \"EXIT STATUS\"\n";
    AppendTerms(out, ExitStatuses());

    out += std::string(".SH \"SEE ALSO\"\nThe user guide, ") + Bold("docs/vr08-import.md") +
           ", and the field file's, " + Bold("docs/field-file.md") +
           ", among the package's documents (" + Bold("/usr/share/doc/vr08") +
           " in the Debian package).\n";
    return out;
}

}  // namespace ReferenceHost
