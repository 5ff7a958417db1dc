#pragma once
// The host's settings reader and writer, lent for one call: every operation
// one guarded call.

#include <cstdint>

#include "host/Settings.h"

namespace Guarded {

class SettingsReader {
public:
    // Implicit: a view stands in for the object it borrows.
    // cppcheck-suppress noExplicitConstructor
    SettingsReader(Plugin::ISettingsReader& reader) noexcept : reader_(&reader) {}

    std::int32_t ReadInt(const wchar_t* key, std::int32_t defaultValue) const;

private:
    Plugin::ISettingsReader* reader_;
};

class SettingsWriter {
public:
    // Implicit: a view stands in for the object it borrows.
    // cppcheck-suppress noExplicitConstructor
    SettingsWriter(Plugin::ISettingsWriter& writer) noexcept : writer_(&writer) {}

    bool WriteInt(const wchar_t* key, std::int32_t value) const;

private:
    Plugin::ISettingsWriter* writer_;
};

}  // namespace Guarded
