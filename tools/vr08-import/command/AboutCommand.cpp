/*
 * Prints the program's own version line, then loads the module and prints what its identity says.
 * `--version` and `--about` both end here and differ only in how much of that identity is shown.
 * The version line goes to the stream before the module is loaded, so a load that fails does so
 * after it.
 */
#include <iostream>

#include "tools/vr08-import/command/Commands.h"
#include "tools/vr08-import/module/LoadedModule.h"
#include "tools/vr08-import/module/VisibleText.h"

namespace ReferenceHost {

int RunAbout(const Options& options, Diagnostics&) {
    std::cout << "vr08-import " VR08_VERSION "\n";
    const LoadedModule module(ModulePathOf(options));
    const ModuleIdentity identity = module.Identity();
    // Version gets one line, the module's name and identifier. The other branch serves whatever
    // else is sent here and prints the full list.
    if (options.command == Command::Version) {
        std::cout << "module " << Visible(identity.name) << ' ' << identity.identifier << '\n';
    } else {
        std::cout << "module:      " << Visible(PathText(module.Path())) << '\n'
                  << "name:        " << Visible(identity.name) << '\n'
                  << "identifier:  " << identity.identifier << '\n'
                  << "number:      " << identity.number << '\n'
                  << "file filter: " << Visible(identity.fileFilter) << '\n'
                  << "description: " << Visible(identity.description)
                  << '\n'
                  // The module names its files only by their filter; what they hold is ours to say.
                  << "reads:       a total station's field files: text in the ANSI code page, "
                     "one station or observation a line, its fields parted by \"|\", the "
                     "record's type code in the third and its date and code in the fourth\n";
    }
    std::cout.flush();
    return kExitClean;
}

}  // namespace ReferenceHost
