#pragma once

#include "Interfaces.h"
#include "KeptText.h"
#include "Scenario.h"

// The import of both files, and the settings page, with the host throwing at
// each of their host calls in turn, each of its three kinds of exception.
void HostExceptionsThroughImport(IGroundBasedMIP* plugin, const ImportSummary& whole);
void HostExceptionsThroughSettingsPage(IGroundBasedMIP* plugin);

// A host's Release that throws (a host fault) at each Release of the import
// in turn, each kind of exception: the module's clean-up is still whole.
void ReleasesThatThrowThroughImport(IGroundBasedMIP* plugin, const ImportSummary& whole);
// A host call throws, and then every Release the clean-up makes throws too.
void ReleasesThatThrowAfterAFault(IGroundBasedMIP* plugin, const ImportSummary& whole);

// The module's own failures, as an MSVC host catches them.
void ModuleExceptionsAsMsvcTypes(CreatePluginFunction create, IGroundBasedMIP* plugin,
                                 const ImportSummary& whole);

// Structured exceptions of a host callback, taken by the host's __except
// above Import: an access violation, a RaiseException of the host's own.
void StructuredExceptionsThroughImport(IGroundBasedMIP* plugin);

// Exceptions whose copies outlive the throw, and host exception types that
// are hard to copy: over-aligned, a throwing copy, a virtual std::exception
// base, a what() or a destructor that throws. `only` names one case to run
// (null: all but those that end the process).
void ExceptionsOutlivingTheirThrow(IGroundBasedMIP* plugin, const wchar_t* only = nullptr);

// A callback's `throw;` of what the host, or the callback itself, is
// handling, in each form the runtimes raise it.
void RethrowsFromCallbacks(IGroundBasedMIP* plugin, IPropertyListViewController* refusingPage,
                           const Text& expected);
