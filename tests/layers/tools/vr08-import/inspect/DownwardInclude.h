#pragma once
#include "tools/vr08-import/output/Diagnostics.h"
