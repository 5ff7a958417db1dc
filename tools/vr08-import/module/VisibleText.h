#pragma once
// Text from outside the program (names of files and folders, lines of the
// settings file and the column map, field values, the module's own texts) as
// it may reach a terminal: every control character written out as an escape,
// so that no such text moves the cursor, clears the screen, sets the window's
// title, writes the clipboard or starts a line of its own. The messages pass
// each line they print through it, the progress bar its label, the settings
// page and --about the module's texts; records keep their text as it came.
//
// It lives in the lowest room that prints (the settings page is drawn here),
// so that every room that prints takes the same.

#include <string>
#include <string_view>

namespace ReferenceHost {

// Appends `text` to `out` with tab, line feed and carriage return as \t, \n
// and \r, every other C0 control and DEL as \xHH, the C1 controls U+0080 to
// U+009F as \u0080 to \u009f, and each byte that is no part of UTF-8 as \xHH
// (a terminal that reads bytes would take 0x9B for a control); every other
// character as it is. A backslash stays a backslash: Windows paths and the
// messages' quoted values are full of them, and without a control character
// no text can end its line or steer the terminal.
void AppendVisible(std::string& out, std::string_view text);
std::string Visible(std::string_view text);

}  // namespace ReferenceHost
