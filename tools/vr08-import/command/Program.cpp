#include "tools/vr08-import/command/Program.h"

#include <exception>
#include <iostream>

#include "tools/vr08-import/command/Commands.h"
#include "tools/vr08-import/module/LoadedModule.h"
#include "tools/vr08-import/module/SettingsFile.h"
#include "tools/vr08-import/output/OutputChannel.h"
#include "tools/vr08-import/output/RecordWriter.h"
#include "tools/vr08-import/system/Interruption.h"
#include "tools/vr08-import/system/System.h"

namespace ReferenceHost {

std::filesystem::path ModulePathOf(const Options& options) {
    return options.module.empty() ? DefaultModulePath() : PathOf(options.module);
}

std::optional<std::filesystem::path> SettingsPathOf(const Options& options) {
    if (options.settings.empty()) return DefaultSettingsPath();
    return PathOf(options.settings);
}

namespace {

int RunCommand(const Options& options, Diagnostics& diagnostics) {
    try {
        switch (options.command) {
            case Command::Import:
                return RunImport(options, diagnostics);
            case Command::Report:
                return RunReport(options, diagnostics);
            case Command::Settings:
                return RunSettings(options, diagnostics);
            case Command::Version:
            case Command::About:
                return RunAbout(options, diagnostics);
        }
    } catch (const OutputStopped&) {
        // Said once standard output has been looked at.
    } catch (const ModuleError& error) {
        diagnostics.ProgramMessage(error.what());
    } catch (const SettingsError& error) {
        diagnostics.ProgramMessage(error.what());
    } catch (const std::exception& error) {
        // The module's failures as a module built by our compiler throws them;
        // a Windows module's arrive as ModuleError (CallModule).
        diagnostics.ProgramMessage(std::string("failed: ") + error.what());
    } catch (...) {
        diagnostics.ProgramMessage("failed: the module raised an exception");
    }
    return kExitFailure;
}

}  // namespace

int RunProgram(const std::vector<std::string>& arguments) {
    PrepareStandardStreams();
    StandardStreams streams;
    // The main thread writes nothing after the last word.
    const Interruption interruption(
        [&streams] { streams.WriteOutLast("vr08-import: interrupted\n"); });
    // Whatever the command, output that did not arrive is a failure: the
    // first failed write ends an import, and help or --version that went
    // nowhere did not do their job.
    const auto outputFailed = [&streams] {
        if (streams.Output().Flush()) return false;
        Diagnostics(std::cerr, false)
            .ProgramMessage("cannot write to standard output: " + streams.Output().Failure());
        return true;
    };

    auto parsed = ParseCommandLine(arguments);
    if (const int* status = std::get_if<int>(&parsed))
        return outputFailed() ? kExitFailure : *status;
    const Options& options = std::get<Options>(parsed);

    // The bar would be torn by records written to the same terminal.
    const bool recordsToTerminal = options.output.empty() && IsTerminal(stdout);
    Diagnostics diagnostics(std::cerr, IsTerminal(stderr) && !recordsToTerminal, &TerminalColumns);
    if (options.quiet) diagnostics.BeQuiet();
    if (options.nameAll) diagnostics.NameEveryLine();
    const int status = RunCommand(options, diagnostics);
    return outputFailed() ? kExitFailure : status;
}

}  // namespace ReferenceHost
