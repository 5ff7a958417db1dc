/*
 * Decides which ANSI code pages are accepted: 874, and 1250 to 1258 inclusive.
 */
#include "tools/vr08-import/System.h"

namespace Import {

bool IsSupportedCodePage(unsigned codePage) {
    return codePage == 874 || (codePage >= 1250 && codePage <= 1258);
}

}  // namespace Import
