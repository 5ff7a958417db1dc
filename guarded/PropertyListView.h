#pragma once
// The host's view of the settings page, lent while the page is shown: every
// operation one guarded call.

#include "host/PropertyList.h"
#include "platform/Bstr.h"

namespace Guarded {

class PropertyListView {
public:
    // Implicit: a view stands in for the object it borrows.
    // cppcheck-suppress noExplicitConstructor
    PropertyListView(Plugin::IPropertyListView& view) noexcept : view_(&view) {}

    void SetTitle(const wchar_t* title) const;
    void AddRow(int row, bool flag, const wchar_t* label, const wchar_t* value) const;
    // The row's text as the host holds it now; null when it gives none.
    Platform::UniqueBstr GetRowText(int row) const;
    void ShowMessage(const wchar_t* text, const wchar_t* caption) const;

private:
    Plugin::IPropertyListView* view_;
};

}  // namespace Guarded
