#pragma once
// Every operation a host calls on the plugin object and its settings page,
// but AddRef and Release (which cannot fail): the one list that
// CModulePlugin's boundary forwarders are made from.
//
// X(result, name, (parameters), (arguments)) for each, in slot order.

#include "host/PluginInterfaces.h"
#include "host/PropertyList.h"

#if VR08_STRUCT_RESULT_BY_POINTER
#define VR08_PLUGIN_GET_IDENTIFIER(X) X(GUID*, GetIdentifier, (GUID * result), (result))
#else
#define VR08_PLUGIN_GET_IDENTIFIER(X) X(GUID, GetIdentifier, (), ())
#endif

#define VR08_PLUGIN_OPERATIONS(X)                                                      \
    /* IPlugin */                                                                      \
    X(Plugin::IPlugin*, GetInterface, (int id), (id))                                  \
    X(BSTR, GetName, (), ())                                                           \
    VR08_PLUGIN_GET_IDENTIFIER(X)                                                      \
    X(int, GetNumber, (), ())                                                          \
    X(void, LoadSettings, (Plugin::ISettingsReader * reader), (reader))                \
    X(bool, SaveSettings, (Plugin::ISettingsWriter * writer), (writer))                \
    X(Plugin::IPropertyListViewController*, GetSettingsPage, (), ())                   \
    /* IFileImportPlugin */                                                            \
    X(BSTR, GetFileFilter, (), ())                                                     \
    X(BSTR, GetDescription, (), ())                                                    \
    /* IGroundBasedMIP */                                                              \
    X(void, Import, (Plugin::IFileEnumerator * files, Plugin::IImportTarget * target), \
      (files, target))                                                                 \
    /* IPropertyListViewController: the settings page */                               \
    X(void, FillPage, (Plugin::IPropertyListView * view), (view))                      \
    X(bool, ValidatePage, (), ())                                                      \
    X(bool, GetFlag, (), ())                                                           \
    X(void, ApplyPage, (), ())                                                         \
    X(void, Notify, (), ())
