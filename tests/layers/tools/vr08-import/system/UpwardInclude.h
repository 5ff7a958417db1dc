#pragma once
// Wrong: the platform seam is the tool's bottom room.
#include "tools/vr08-import/command/CommandLine.h"
