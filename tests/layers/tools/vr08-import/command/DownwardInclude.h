#pragma once
#include "tools/vr08-import/system/Interruption.h"
