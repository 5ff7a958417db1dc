#pragma once

#include "plugin/ImportPlugin.h"

// The plugin object as the module hands it out: every operation a host calls
// goes through the exception boundary (platform/ExceptionBridge.h), so that a
// failure reaches a host built by another compiler as an exception of its
// own kind. Where no such host exists the boundary is a plain call.
class CModulePlugin final : public CImportPluginImpl {
public:
    // IPlugin
    Plugin::IPlugin* GetInterface(int id) override;
    BSTR GetName() override;
#if VR08_STRUCT_RESULT_BY_POINTER
    GUID* GetIdentifier(GUID* result) override;
#else
    GUID GetIdentifier() override;
#endif
    int GetNumber() override;
    void LoadSettings(Plugin::ISettingsReader* reader) override;
    bool SaveSettings(Plugin::ISettingsWriter* writer) override;
    Plugin::IPropertyListViewController* GetSettingsPage() override;

    // IFileImportPlugin
    BSTR GetFileFilter() override;
    BSTR GetDescription() override;

    // IGroundBasedMIP
    void Import(Plugin::IFileEnumerator* files, Plugin::IImportTarget* target) override;

    // IPropertyListViewController
    void FillPage(Plugin::IPropertyListView* view) override;
    bool ValidatePage() override;
    bool GetFlag() override;
    void ApplyPage() override;
    void Notify() override;
};
