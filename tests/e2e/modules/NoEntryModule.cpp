// A library that loads but exports no CreatePlugin.
#include "platform/Config.h"

VR08_EXPORT int NotTheEntryPoint() { return 0; }
