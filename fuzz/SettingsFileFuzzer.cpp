// A settings file's bytes through the reader that vr08-import hands to the
// module's LoadSettings: whatever the bytes, the module gets its default or a
// value its settings page takes, and a value written back reads back alike.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/vr08-import/module/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::int32_t kDefault = 19;
    ReferenceHost::SettingsFile settings = ReferenceHost::SettingsFile::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size));
    const std::int32_t value = settings.ReadInt(L"CodeStartPos", kDefault);
    if (value != kDefault && (value < 1 || value > 39)) std::abort();
    for (const auto& unused : settings.UnusedLines())
        if (unused.line < 1 || unused.reason.empty()) std::abort();
    if (settings.TakenSettings().size() > 1) std::abort();

    settings.WriteInt(L"CodeStartPos", 7);
    ReferenceHost::SettingsFile again = ReferenceHost::SettingsFile::Parse(settings.Text());
    if (again.ReadInt(L"CodeStartPos", kDefault) != 7) std::abort();
    return 0;
}
