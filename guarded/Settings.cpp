/*
 * Passes integer settings to and from the borrowed host objects, handing the host's answer back
 * through Guard.
 */
#include "guarded/Settings.h"

#include "guarded/GuardedCall.h"

namespace Guarded {

using Detail::Guard;

std::int32_t SettingsReader::ReadInt(const wchar_t* key, std::int32_t defaultValue) const {
    // Copied to a local so that the lambda captures the pointer itself, not `this`.
    Plugin::ISettingsReader* reader = reader_;
    return Guard([=] { return reader->ReadInt(key, defaultValue); });
}

bool SettingsWriter::WriteInt(const wchar_t* key, std::int32_t value) const {
    Plugin::ISettingsWriter* writer = writer_;
    return Guard([=] { return writer->WriteInt(key, value); });
}

}  // namespace Guarded
