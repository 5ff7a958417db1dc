#pragma once
// Wrong: what reads a file again reports through the output, not the other
// way round.
#include "tools/vr08-import/inspect/RefusalSource.h"
