#include "plugin/ModulePlugin.h"

#include "platform/ExceptionBridge.h"

using Platform::ServeCaller;

Plugin::IPlugin* CModulePlugin::GetInterface(int id) {
    return ServeCaller([&] { return CImportPluginImpl::GetInterface(id); });
}

BSTR CModulePlugin::GetName() {
    return ServeCaller([&] { return CImportPluginImpl::GetName(); });
}

#if VR08_STRUCT_RESULT_BY_POINTER
GUID* CModulePlugin::GetIdentifier(GUID* result) {
    return ServeCaller([&] { return CImportPluginImpl::GetIdentifier(result); });
}
#else
GUID CModulePlugin::GetIdentifier() {
    return ServeCaller([&] { return CImportPluginImpl::GetIdentifier(); });
}
#endif

int CModulePlugin::GetNumber() {
    return ServeCaller([&] { return CImportPluginImpl::GetNumber(); });
}

void CModulePlugin::LoadSettings(Plugin::ISettingsReader* reader) {
    ServeCaller([&] { CImportPluginImpl::LoadSettings(reader); });
}

bool CModulePlugin::SaveSettings(Plugin::ISettingsWriter* writer) {
    return ServeCaller([&] { return CImportPluginImpl::SaveSettings(writer); });
}

Plugin::IPropertyListViewController* CModulePlugin::GetSettingsPage() {
    return ServeCaller([&] { return CImportPluginImpl::GetSettingsPage(); });
}

BSTR CModulePlugin::GetFileFilter() {
    return ServeCaller([&] { return CImportPluginImpl::GetFileFilter(); });
}

BSTR CModulePlugin::GetDescription() {
    return ServeCaller([&] { return CImportPluginImpl::GetDescription(); });
}

void CModulePlugin::Import(Plugin::IFileEnumerator* files, Plugin::IImportTarget* target) {
    ServeCaller([&] { CImportPluginImpl::Import(files, target); });
}

void CModulePlugin::FillPage(Plugin::IPropertyListView* view) {
    ServeCaller([&] { CImportPluginImpl::FillPage(view); });
}

bool CModulePlugin::ValidatePage() {
    return ServeCaller([&] { return CImportPluginImpl::ValidatePage(); });
}

bool CModulePlugin::GetFlag() {
    return ServeCaller([&] { return CImportPluginImpl::GetFlag(); });
}

void CModulePlugin::ApplyPage() {
    ServeCaller([&] { CImportPluginImpl::ApplyPage(); });
}

void CModulePlugin::Notify() {
    ServeCaller([&] { CImportPluginImpl::Notify(); });
}
