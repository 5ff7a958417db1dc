#pragma once
// The system's headers, for the module's Windows sources only: the shipped
// platform/Types.h declares just the types of the host contract, so that a
// host's own choices about <windows.h> stand. The build sets NOMINMAX and
// WIN32_LEAN_AND_MEAN for the project's code. oleauto.h needs what windows.h
// declares first; the blank line keeps include sorting from swapping them.

#include <windows.h>

#include <oleauto.h>

#include "platform/Types.h"
