/*
 * Answers the host's questions about the plugin's identity, moves the code start position between
 * the host's settings and codeStartPosition_, and runs an import with it. The settings page reads
 * and writes the same field, so an import uses the value loaded or applied last.
 */
#include "plugin/ImportPlugin.h"

#include "guarded/Settings.h"
#include "import/ImportDriver.h"
#include "platform/Bstr.h"
#include "plugin/PluginIdentity.h"

Plugin::IPlugin* CImportPluginImpl::GetInterface(int id) {
    switch (id) {
        case Plugin::kPluginInterface:
        case Plugin::kFileImportPluginInterface:
        case Plugin::kGroundBasedMIPInterface:
            // The caller receives a reference of its own and has to release it; an unknown id
            // yields null and takes no reference.
            AddRef();
            return this;
        default:
            return nullptr;
    }
}

BSTR CImportPluginImpl::GetName() { return SysAllocString(kPluginName); }

#if VR08_STRUCT_RESULT_BY_POINTER
// The caller provides the storage and gets the same pointer back.
GUID* CImportPluginImpl::GetIdentifier(GUID* result) {
    *result = kPluginIdentifier;
    return result;
}
#else
GUID CImportPluginImpl::GetIdentifier() { return kPluginIdentifier; }
#endif

int CImportPluginImpl::GetNumber() { return 1; }

// Stored as read: only the settings page holds values to its range.
void CImportPluginImpl::LoadSettings(Plugin::ISettingsReader* reader) {
    codeStartPosition_ =
        Guarded::SettingsReader(*reader).ReadInt(kCodeStartPositionKey, kDefaultCodeStartPosition);
}

bool CImportPluginImpl::SaveSettings(Plugin::ISettingsWriter* writer) {
    return Guarded::SettingsWriter(*writer).WriteInt(kCodeStartPositionKey, codeStartPosition_);
}

Plugin::IPropertyListViewController* CImportPluginImpl::GetSettingsPage() { return this; }

BSTR CImportPluginImpl::GetFileFilter() { return SysAllocString(kPluginFileFilter); }

// Through the table, so that a class with another name describes itself so.
BSTR CImportPluginImpl::GetDescription() {
    Plugin::IPlugin* self = this;
    return self->GetName();
}

void CImportPluginImpl::Import(Plugin::IFileEnumerator* files, Plugin::IImportTarget* target) {
    ImportFiles(*files, *target, codeStartPosition_);
}
