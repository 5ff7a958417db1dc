/* The host's property list view, built in C. Lent to the page; not reference
   counted. Slots 2 and 4 are the host's own and must never be called. */
#ifndef VR08_CONTRACT_HOST_VIEW_H
#define VR08_CONTRACT_HOST_VIEW_H

#include <wchar.h>

#include "Abi.h"
#include "CallLog.h"

typedef struct HostView {
    AnyFn const* table;
    CallLog* log;
    const wchar_t* rowText; /* what GetRowText hands out, as a new BSTR */
} HostView;

void InitView(HostView* view, CallLog* log);

#endif
