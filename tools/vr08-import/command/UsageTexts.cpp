/*
 * Keeps the wording of the help as constants and hands the tables out as spans. Nothing is copied
 * on the way: spans and views point into arrays and literals that live as long as the program.
 * SettingsFileSentence alone builds its text when called, since the path in it comes from
 * DefaultSettingsPathHelp.
 */
#include "tools/vr08-import/command/UsageTexts.h"

#include <array>

#include "tools/vr08-import/system/System.h"

namespace ReferenceHost {

// A const at namespace scope is private to its file by default; the extern declaration in the
// header included above is what lets other files link to it.
const std::string_view kSummary =
    "Imports field files through an import module, as its host does, and writes what the host "
    "receives.";

namespace {

// The usage shows what each form needs: an import its files, which CLI11
// would show as optional, since --version and settings take none.
const std::array<std::string_view, 4> kUsageForms = {
    "[OPTIONS] FILE|FOLDER...",
    "report [OPTIONS] FILE|FOLDER... -o FILE.html",
    "[--module PATH] --version | --about",
    "[--module PATH] [--settings FILE] settings [--set N]",
};

// In D.MMSS the digits after the point are minutes and seconds, not a fraction: 12.3045 is 12
// degrees 30 minutes 45 seconds, or 12.5125 in decimal degrees.
const std::array kConverters = {
    Term{"distance 0", "metres: 12.345 or 12,345"},
    Term{"angle 1",
         "sexagesimal degrees: D, D., D.MMSS..., D.MM'SS, D.MM.SS; minutes and seconds below 60"},
    Term{"angle 3", "gon (400 to the circle), given in decimal degrees"},
    Term{"angle 4", "decimal degrees"},
};

const std::array kSettingsUses = {
    Term{"vr08-import settings", "shows the module's settings page and asks"},
    Term{"vr08-import settings --set N", "gives the page N without asking"},
};

// The signal statuses are 128 plus the signal's number: SIGINT is 2, hence 130, and SIGTERM 15,
// hence 143.
const std::array kExitStatuses = {
    Term{"0",
         "every file imported, no error reported, no text refused and no file changed while it "
         "was read (other warnings do not change it)"},
    Term{"1",
         "the module reported an error for some file or gave up on one, a text was refused, a "
         "file changed while it was read, a folder could not be listed, or (with --strict) "
         "anything else lost: a line that looks like a record gave none, a date is no calendar "
         "date, a code was not read after blanks, a character was read as \"?\" (settings: the "
         "module refused the value)"},
    Term{"2",
         "bad usage, no file to import, the module could not be loaded or failed, a file of the "
         "program's own could not be read or written, or standard output could not be written "
         "(the import stops at the first failed write)"},
    Term{"128+N",
         "ended by signal N, its files removed: 130 Ctrl-C (SIGINT), 143 SIGTERM, 129 SIGHUP (on "
         "Windows also the console closed, logging off), 131 SIGQUIT; on Windows Ctrl-Break is "
         "130"},
};

}  // namespace

// The term repeats the words of the usage forms above, so a new name has to be put in both places.
const Term kFilesArgument = {"FILE|FOLDER...", "Field files or folders to import"};

// Adjacent literals are joined with nothing between them, so each piece that runs on ends in its
// own space.
const std::string_view kOutputParagraph =
    "Files: a folder stands for its files that match the module's file filter, in name order; "
    "wildcards are expanded on Windows. Records go to standard output (UTF-8): JSON Lines, one "
    "object per station or observation with \"file\", \"line\" (1-based), \"record\", \"name\", "
    "\"point\" (field 0 of the line), \"station\" and \"station_point\" (on observations: the "
    "last station above and its point), "
    "each value under the target operation that delivered it (for example \"SetAngleA\"), "
    "\"date\" and \"code\" as sent; or CSV with a header; or XLSX into the file -o names. "
    "--columns FILE renames columns by lines OLD=NEW (or the settings file's columns=FILE). "
    "Messages, refused texts, a summary per file and, on a terminal, a progress bar go to "
    "standard error.";

const std::string_view kConvertersTitle = "Converters (results in metres and decimal degrees)";

const std::string_view kConvertersRefusal =
    "Any other text, an angle of a whole turn or more (360 degrees, 400 gon), and any other "
    "kind, is refused, never guessed.";

// The array names its size: a fifth form does not compile until the 4 is raised, and a form taken
// out without lowering it leaves an empty one at the end.
std::span<const std::string_view> UsageForms() { return kUsageForms; }

std::span<const Term> Converters() { return kConverters; }

// The std::string comes first so that + joins text.
std::string SettingsFileSentence() {
    return std::string("Settings file: ") + DefaultSettingsPathHelp() + ", or --settings.";
}

std::span<const Term> SettingsUses() { return kSettingsUses; }

std::span<const Term> ExitStatuses() { return kExitStatuses; }

}  // namespace ReferenceHost
