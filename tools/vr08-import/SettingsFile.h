#pragma once
// The settings file: UTF-8 lines of `key=value`, blank lines and lines that
// begin with '#' ignored. It serves the module both as the reader that
// LoadSettings asks and as the writer that SaveSettings fills; keys the
// module does not know are kept as they are.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/Settings.h"

namespace Import {

class SettingsFile final : public Plugin::ISettingsReader, public Plugin::ISettingsWriter {
public:
    // Empty: every key answers with its default.
    SettingsFile() = default;

    // A missing file reads as empty. Throws std::runtime_error when the file
    // exists but cannot be read.
    static SettingsFile Read(const std::filesystem::path& path);
    // Throws std::runtime_error when the file cannot be written.
    void Write(const std::filesystem::path& path) const;

    void ReservedSlot1() override {}
    std::int32_t ReadInt(const wchar_t* key, std::int32_t defaultValue) override;
    bool WriteInt(const wchar_t* key, std::int32_t value) override;

    // Values that are not whole numbers, met by ReadInt: "key=value" each.
    const std::vector<std::string>& Unreadable() const noexcept { return unreadable_; }

private:
    std::map<std::string, std::string> values_;
    std::vector<std::string> unreadable_;
};

}  // namespace Import
