#pragma once

#include <cstdint>

#include "host/PluginImpl.h"
#include "host/PluginInterfaces.h"

// The plugin object the host drives: identity, the one setting (the code
// start position), its settings page, and the import.
class CImportPluginImpl : public Plugin::CPluginImpl<Plugin::IGroundBasedMIP>,
                          public Plugin::IPropertyListViewController {
public:
    static constexpr std::int32_t kDefaultCodeStartPosition = 19;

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

    // IPropertyListViewController: the settings page
    void FillPage(Plugin::IPropertyListView* view) override;
    bool ValidatePage() override;
    bool GetFlag() override;
    void ApplyPage() override;
    void Notify() override;

private:
    Plugin::IPropertyListView* view_ = nullptr;  // lent by the host, not owned
    std::int32_t codeStartPosition_ = kDefaultCodeStartPosition;
};
