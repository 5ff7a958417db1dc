/*
 * Holds the constants the plugin object answers the host with, and the key its setting is stored
 * under.
 */
#pragma once

#include "platform/Types.h"

// {6A30664D-8D34-4EBF-9271-DC1F4FB61D10}
inline constexpr GUID kPluginIdentifier = {
    0x6A30664D, 0x8D34, 0x4EBF, {0x92, 0x71, 0xDC, 0x1F, 0x4F, 0xB6, 0x1D, 0x10}};

inline constexpr const wchar_t* kPluginName = L"VR08";
inline constexpr const wchar_t* kPluginFileFilter = L"*.txt";
inline constexpr const wchar_t* kCodeStartPositionKey = L"CodeStartPos";
