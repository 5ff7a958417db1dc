#pragma once
// The host contract as a host vendor compiles it: the shipped headers of
// host/, in MSVC's ABI, where GetIdentifier returns its GUID by value. The
// SDK types they need come from this host's stand-ins (system-headers/).

#include "Runtime.h"
#include "host/PluginInterfaces.h"

using Plugin::IAngleConverter;
using Plugin::IConverterFactory;
using Plugin::IDistanceConverter;
using Plugin::IFileEnumerator;
using Plugin::IFileImportPlugin;
using Plugin::IGroundBasedMIP;
using Plugin::IImportTarget;
using Plugin::IPlugin;
using Plugin::IPropertyListView;
using Plugin::IPropertyListViewController;
using Plugin::IRefCounted;
using Plugin::ISettingsReader;
using Plugin::ISettingsWriter;
using CreatePluginFunction = Plugin::CreatePluginFunction;
