#pragma once

#include "Interfaces.h"
#include "Scenario.h"

// The import of both files, and the settings page, with the host throwing at
// each of their host calls in turn, each of its three kinds of exception.
void HostExceptionsThroughImport(IGroundBasedMIP* plugin, const ImportSummary& whole);
void HostExceptionsThroughSettingsPage(IGroundBasedMIP* plugin);

// The module's own failures, as an MSVC host catches them.
void ModuleExceptionsAsMsvcTypes(CreatePluginFunction create, IGroundBasedMIP* plugin,
                                 const ImportSummary& whole);

// A structured exception that is not a C++ exception passes untouched.
void AccessViolationIsNotTouched(IGroundBasedMIP* plugin);

// Exceptions whose copies outlive the throw, and host exception types that
// are hard to copy: over-aligned, a throwing copy, a virtual std::exception
// base. `only` names one case to run (null: all).
void ExceptionsOutlivingTheirThrow(IGroundBasedMIP* plugin, const wchar_t* only = nullptr);
