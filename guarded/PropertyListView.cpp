#include "guarded/PropertyListView.h"

#include "guarded/GuardedCall.h"

namespace Guarded {

using Detail::Guard;

void PropertyListView::SetTitle(const wchar_t* title) const {
    Plugin::IPropertyListView* view = view_;
    Guard([=] { view->SetTitle(title); });
}

void PropertyListView::AddRow(int row, bool flag, const wchar_t* label,
                              const wchar_t* value) const {
    Plugin::IPropertyListView* view = view_;
    Guard([=] { view->AddRow(row, flag, label, value); });
}

// The host stores its text in a slot owned out here, which frees it however
// the call ends.
Platform::UniqueBstr PropertyListView::GetRowText(int row) const {
    Plugin::IPropertyListView* view = view_;
    Platform::UniqueBstr text;
    BSTR* slot = text.Put();
    Guard([=] { view->GetRowText(row, slot); });
    return text;
}

void PropertyListView::ShowMessage(const wchar_t* text, const wchar_t* caption) const {
    Plugin::IPropertyListView* view = view_;
    Guard([=] { view->ShowMessage(text, caption); });
}

}  // namespace Guarded
