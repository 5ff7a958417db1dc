#pragma once
// The settings store a host lends for one call, as the tests and the fuzz
// targets lend it: it keeps what is written and logs every call.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Settings.h"

namespace Testing {

class SettingsStore final : public Plugin::ISettingsReader, public Plugin::ISettingsWriter {
public:
    void ReservedSlot0() override {}
    std::int32_t ReadInt(const wchar_t* key, std::int32_t defaultValue) override {
        log.push_back(std::wstring(L"ReadInt ") + key + L" " + std::to_wstring(defaultValue));
        return stored ? *stored : defaultValue;
    }
    bool WriteInt(const wchar_t* key, std::int32_t value) override {
        log.push_back(std::wstring(L"WriteInt ") + key + L" " + std::to_wstring(value));
        stored = value;
        return writeResult;
    }

    std::optional<std::int32_t> stored;
    bool writeResult = true;
    std::vector<std::wstring> log;
};

}  // namespace Testing
