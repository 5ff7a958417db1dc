/* The areas of the contract, each checked against a freshly loaded module. */
#ifndef VR08_CONTRACT_AREAS_H
#define VR08_CONTRACT_AREAS_H

#include "Plugin.h"

void CheckReferenceCounting(const Module* module);
void CheckIdentity(const Module* module);
void CheckSettings(const Module* module);
void CheckSettingsPage(const Module* module);
void CheckImport(const Module* module);
void CheckStringTable(const Module* module);
void CheckVersionResource(const Module* module);
void CheckManifest(const Module* module);

#endif
