/*
 * Accepts code page 874 and 1250 through 1258, both ends included.
 */
#include "tools/vr08-import/system/System.h"

namespace ReferenceHost {

bool IsSupportedCodePage(unsigned codePage) {
    return codePage == 874 || (codePage >= 1250 && codePage <= 1258);
}

}  // namespace ReferenceHost
