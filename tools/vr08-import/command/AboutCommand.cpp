/*
 * Prints the program's version, then what the loaded module tells about itself, in a short or a
 * full form.
 */
#include <iostream>

#include "tools/vr08-import/command/Commands.h"
#include "tools/vr08-import/module/LoadedModule.h"

namespace ReferenceHost {

int RunAbout(const Options& options, Diagnostics&) {
    // Written before the module is loaded, so this line does not depend on the module.
    std::cout << "vr08-import " VR08_VERSION "\n";
    const LoadedModule module(ModulePathOf(options));
    const ModuleIdentity identity = module.Identity();
    // Any command other than Version takes the full form below.
    if (options.command == Command::Version) {
        std::cout << "module " << identity.name << ' ' << identity.identifier << '\n';
    } else {
        std::cout << "module:      " << PathText(module.Path()) << '\n'
                  << "name:        " << identity.name << '\n'
                  << "identifier:  " << identity.identifier << '\n'
                  << "number:      " << identity.number << '\n'
                  << "file filter: " << identity.fileFilter << '\n'
                  << "description: " << identity.description << '\n';
    }
    std::cout.flush();
    return kExitClean;
}

}  // namespace ReferenceHost
