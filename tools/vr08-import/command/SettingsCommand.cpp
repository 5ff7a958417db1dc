#include <algorithm>
#include <iostream>

#include "platform/Utf8.h"
#include "platform/WhiteSpace.h"
#include "tools/vr08-import/command/Commands.h"
#include "tools/vr08-import/module/LoadedModule.h"
#include "tools/vr08-import/module/SettingsFile.h"
#include "tools/vr08-import/module/TerminalPage.h"
#include "tools/vr08-import/module/VisibleText.h"
#include "tools/vr08-import/system/System.h"

namespace ReferenceHost {
namespace {

enum class Answer { Accepted, Refused, Kept, NoInput };

// The page takes digits alone, and a blank copied in with a number is easily
// missed on a terminal: said beside the module's own message. The blanks are
// those a field is trimmed of, a no-break space pasted from a document among
// them, which a terminal shows as a space.
void TellBlanks(const std::string& text, bool given) {
    const std::wstring wide = Platform::FromUtf8(text);
    const auto blank = [](wchar_t c) { return Platform::IsSpace(c); };
    const auto first = std::find_if_not(wide.begin(), wide.end(), blank);
    if (first == wide.end()) return;
    const auto last = std::find_if_not(wide.rbegin(), wide.rend(), blank).base();
    const bool before = first != wide.begin();
    const bool after = last != wide.end();
    if (!before && !after) return;
    const std::string trimmed = Platform::ToUtf8(std::wstring(first, last));
    std::cerr << "vr08-import: the value \"" << Visible(text) << "\" has a blank "
              << (before && after ? "before and after"
                  : before        ? "before"
                                  : "after")
              << " it, which the page does not take; " << (given ? "give --set " : "type ")
              << Visible(trimmed) << '\n'
              << std::flush;
}

// One value for the row, typed or given by --set, put to the page's own test.
// `row` is the row as the page filled it.
Answer Ask(TerminalPage& page, Plugin::IPropertyListViewController& controller,
           const TerminalPage::Row& row, const std::optional<std::string>& given) {
    std::string text;
    if (given) {
        text = *given;
    } else {
        std::cout << "New value for " << Visible(row.label) << " (Enter keeps " << Visible(row.text)
                  << "): " << std::flush;
        const std::optional<std::string> typed = ReadInputLine();
        if (!typed) {
            // The question's line is left open; what follows starts afresh.
            std::cout << '\n' << std::flush;
            return Answer::NoInput;
        }
        // Answers read from a file show as a terminal would have echoed them.
        if (!IsTerminal(stdin)) std::cout << Visible(*typed) << '\n';
        if (typed->empty()) return Answer::Kept;
        text = *typed;
    }
    page.SetRowText(row.id, text);
    if (CallModule([&] { return controller.ValidatePage(); })) return Answer::Accepted;
    TellBlanks(text, given.has_value());
    return Answer::Refused;
}

}  // namespace

int RunSettings(const Options& options, Diagnostics& diagnostics) {
    LoadedModule module(ModulePathOf(options));
    const std::optional<std::filesystem::path> settingsPath = SettingsPathOf(options);
    if (!settingsPath) {
        diagnostics.ProgramMessage(std::string("no place for the settings file: ") +
                                   kNoSettingsFolder + "; name one with --settings");
        return kExitFailure;
    }
    // Refused before the question: an answer would have nowhere to go.
    SettingsFile::CheckWritable(*settingsPath);
    // A file named here that does not exist yet is where the value goes.
    SettingsFile settings = LoadModuleSettings(options, false, module.Plugin(), diagnostics);

    Plugin::IPropertyListViewController* controller =
        CallModule([&] { return module.Plugin().GetSettingsPage(); });
    if (!controller) {
        diagnostics.ProgramMessage("the module has no settings page");
        return kExitFailure;
    }
    TerminalPage page(std::cout, std::cerr);
    CallModule([&] { controller->FillPage(&page); });
    if (page.Rows().empty()) {
        diagnostics.ProgramMessage("the module's settings page has no row");
        return kExitFailure;
    }

    const TerminalPage::Row row = page.Rows().front();
    Answer answer = Ask(page, *controller, row, options.newSetting);
    // Asked again until the page accepts; --set asks once.
    while (answer == Answer::Refused && !options.newSetting)
        answer = Ask(page, *controller, row, std::nullopt);
    switch (answer) {
        case Answer::Refused:
            return kExitTrouble;
        case Answer::NoInput:
            diagnostics.ProgramMessage("no value given; the settings are unchanged");
            return kExitFailure;
        case Answer::Kept:
            std::cout << "unchanged\n";
            return kExitClean;
        case Answer::Accepted:
            break;
    }

    CallModule([&] { controller->ApplyPage(); });
    if (!CallModule([&] { return module.Plugin().SaveSettings(&settings); })) {
        diagnostics.ProgramMessage("the module did not store its settings");
        return kExitFailure;
    }
    settings.Write(*settingsPath);
    // The page as the module now holds it: what the next import uses.
    CallModule([&] { controller->FillPage(&page); });
    std::cout << "saved to " << Visible(PathText(*settingsPath)) << '\n';
    return kExitClean;
}

}  // namespace ReferenceHost
