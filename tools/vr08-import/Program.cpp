/*
 * Takes the program from its arguments to its exit status. Parsing yields either a finished status
 * or the options, and the options pick the command to run. Whatever a command throws ends here as
 * a message on standard error and kExitFailure.
 */
#include <exception>
#include <iostream>

#include "tools/vr08-import/Commands.h"
#include "tools/vr08-import/LoadedModule.h"
#include "tools/vr08-import/System.h"

namespace Import {

std::filesystem::path ModulePathOf(const Options& options) {
    return options.module.empty() ? DefaultModulePath() : PathOf(options.module);
}

std::filesystem::path SettingsPathOf(const Options& options) {
    return options.settings.empty() ? DefaultSettingsPath() : PathOf(options.settings);
}

int RunProgram(const std::vector<std::string>& arguments) {
    PrepareStandardStreams();
    auto parsed = ParseCommandLine(arguments);
    // An int means the parser has already settled the run, so no command starts.
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const Options& options = std::get<Options>(parsed);

    Diagnostics diagnostics(stderr, IsTerminal(stderr), IsTerminal(stderr) && IsTerminal(stdout));
    try {
        switch (options.command) {
            case Command::Import:
                return RunImport(options, diagnostics);
            case Command::Settings:
                return RunSettings(options, diagnostics);
            case Command::Version:
            case Command::About:
                return RunAbout(options, diagnostics);
        }
    } catch (const ModuleError& error) {
        // Handlers are tried in order, so a ModuleError shows its own text without the "failed: "
        // prefix.
        diagnostics.Problem(error.what());
    } catch (const std::exception& error) {
        // Only a module built by the same compiler can throw this far.
        diagnostics.Problem(std::string("failed: ") + error.what());
    } catch (...) {
        diagnostics.Problem("failed: the module raised an exception");
    }
    // Pushes out records written before the throw that may still be buffered.
    std::cout.flush();
    return kExitFailure;
}

}  // namespace Import
