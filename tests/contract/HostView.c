/*
 * Plays the host's property list view as a C struct with a six-entry function table. Each entry
 * casts self back to HostView and writes one line to the log, reserved slots included, so a wrong
 * call shows up there.
 */
#include "HostView.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <oleauto.h> /* needs windows.h first */

static void SetTitle(void* self, const wchar_t* title) {
    LogCall(((HostView*)self)->log, "SetTitle %s", UTF8(title));
}

/* The flag is read as MSVC reads a bool argument: the low byte alone. */
static void AddRow(void* self, int row, unsigned char flag, const wchar_t* label,
                   const wchar_t* value) {
    LogCall(((HostView*)self)->log, "AddRow %d %d %s | %s", row, flag, UTF8(label), UTF8(value));
}

static void ReservedSlot2(void* self) { LogCall(((HostView*)self)->log, "view slot 2"); }

/* SysAllocString makes a new string on each call, which the caller has to free; rowText itself
   stays the test's. */
static void GetRowText(void* self, int row, BSTR* text) {
    HostView* view = self;
    LogCall(view->log, "GetRowText %d", row);
    *text = SysAllocString(view->rowText);
}

static void ReservedSlot4(void* self) { LogCall(((HostView*)self)->log, "view slot 4"); }

static void ShowMessage(void* self, const wchar_t* text, const wchar_t* caption) {
    LogCall(((HostView*)self)->log, "ShowMessage %s | %s", UTF8(text), UTF8(caption));
}

/* Position decides which function a caller reaches, so ShowMessage must remain at index 5. */
static AnyFn const kViewTable[] = {
    (AnyFn)SetTitle,   (AnyFn)AddRow,        (AnyFn)ReservedSlot2,
    (AnyFn)GetRowText, (AnyFn)ReservedSlot4, (AnyFn)ShowMessage,
};

void InitView(HostView* view, CallLog* log) {
    *view = (HostView){.table = kViewTable, .log = log, .rowText = L""};
}
