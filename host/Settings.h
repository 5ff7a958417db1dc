#pragma once
// Where the host keeps a plugin's settings. Lent for one call; not reference
// counted. The module calls only the second operation of each; the first
// keeps its slot.

#include <cstdint>

namespace Plugin {

struct ISettingsReader {
    virtual void ReservedSlot0() = 0;
    // The stored value for `key`, or `defaultValue` when none is stored.
    virtual std::int32_t ReadInt(const wchar_t* key, std::int32_t defaultValue) = 0;

protected:
    ~ISettingsReader() = default;
};

struct ISettingsWriter {
    virtual void ReservedSlot0() = 0;
    // True when the value was stored.
    virtual bool WriteInt(const wchar_t* key, std::int32_t value) = 0;

protected:
    ~ISettingsWriter() = default;
};

}  // namespace Plugin
