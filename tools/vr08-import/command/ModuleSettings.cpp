/*
 * Moves settings between a settings file and the module. LoadModuleSettings reads the file
 * SettingsPathOf picks, has the module load from it and returns the object, which
 * TellTakenSettings can then list. ModuleCodeStart goes the other way and learns a value by
 * letting the module save.
 */
#include "tools/vr08-import/command/Commands.h"
#include "tools/vr08-import/module/LoadedModule.h"
#include "tools/vr08-import/system/OutputDevice.h"

namespace ReferenceHost {

SettingsFile LoadModuleSettings(const Options& options, bool mustExist,
                                Plugin::IGroundBasedMIP& plugin, Diagnostics& diagnostics) {
    SettingsFile settings;
    const std::optional<std::filesystem::path> path = SettingsPathOf(options);
    if (path) {
        std::error_code error;
        // Only a file the user named has to exist; a missing default one is passed over. The error
        // code keeps the status call from throwing, and a path that leads to a device is let
        // through.
        if (mustExist && !options.settings.empty() &&
            std::filesystem::status(*path, error).type() == std::filesystem::file_type::not_found &&
            !LeadsToDevice(*path))
            throw SettingsError("settings file " + PathText(*path) + ": does not exist");
        settings = SettingsFile::Read(*path);
    }
    // Set before the module loads, so that the run's own value is there when it asks.
    if (options.codeStart) settings.Answer("CodeStartPos", *options.codeStart);
    CallModule([&] { plugin.LoadSettings(&settings); });
    settings.ProgramSetting(kColumnsSetting);
    if (path) {
        for (const SettingsFile::UnusedLine& unused : settings.UnusedLines())
            diagnostics.ProgramMessage(PathText(*path) + ':' + std::to_string(unused.line) +
                                       ": setting not used: " + unused.reason);
    }
    return settings;
}

// The module says its setting only through SaveSettings; a copy taken into a
// settings file of no path shows it without writing anything.
std::optional<int> ModuleCodeStart(Plugin::IGroundBasedMIP& plugin) {
    SettingsFile saved;
    if (!CallModule([&] { return plugin.SaveSettings(&saved); })) return std::nullopt;
    // A setting that was not saved reads as 0, which the test below turns into none.
    const std::int32_t position = saved.ReadInt(L"CodeStartPos", 0);
    return position >= 1 ? std::optional<int>(position) : std::nullopt;
}

void TellTakenSettings(const SettingsFile& settings, const Options& options,
                       Diagnostics& diagnostics) {
    const std::vector<std::string> taken = settings.TakenSettings();
    const std::optional<std::filesystem::path> path = SettingsPathOf(options);
    if (taken.empty() || !path || diagnostics.Quiet()) return;
    std::string values;
    for (const std::string& setting : taken) values += (values.empty() ? "" : ", ") + setting;
    diagnostics.ProgramMessage("settings from " + PathText(*path) + ": " + values);
}

}  // namespace ReferenceHost
