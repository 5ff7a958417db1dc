#pragma once
// A settings page drawn by the host as a title and rows of label and value.

#include "platform/Types.h"

namespace Plugin {

// The host's view of the page. Lent; not reference counted. Operations the
// module does not call keep their slots between the ones it does.
struct IPropertyListView {
    virtual void SetTitle(const wchar_t* title) = 0;
    virtual void AddRow(int row, bool flag, const wchar_t* label, const wchar_t* value) = 0;
    virtual void ReservedSlot2() = 0;
    // Stores a new BSTR with the row's text in `*text`, made with
    // SysAllocString (platform/SysString.h); the module frees it.
    virtual void GetRowText(int row, BSTR* text) = 0;
    virtual void ReservedSlot4() = 0;
    virtual void ShowMessage(const wchar_t* text, const wchar_t* caption) = 0;

protected:
    ~IPropertyListView() = default;
};

// The plugin's side of the page. No reference counting: it lives as long as
// the plugin object that handed it out.
struct IPropertyListViewController {
    virtual void FillPage(IPropertyListView* view) = 0;
    // True when the row's text is acceptable; otherwise the user has been told.
    virtual bool ValidatePage() = 0;
    virtual bool GetFlag() = 0;
    virtual void ApplyPage() = 0;
    virtual void Notify() = 0;

protected:
    ~IPropertyListViewController() = default;
};

}  // namespace Plugin
