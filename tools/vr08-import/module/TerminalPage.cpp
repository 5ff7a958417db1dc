#include "tools/vr08-import/module/TerminalPage.h"

#include <ostream>

#include "platform/Bstr.h"
#include "platform/Utf8.h"
#include "tools/vr08-import/module/ModuleMessages.h"
#include "tools/vr08-import/module/VisibleText.h"

namespace ReferenceHost {
namespace {

std::string Utf8(const wchar_t* text) { return text ? Platform::ToUtf8(text) : std::string(); }

}  // namespace

// The module's texts are shown made visible; a row keeps its text as the
// module gave it, which it reads back.
void TerminalPage::SetTitle(const wchar_t* title) { out_ << Visible(Utf8(title)) << '\n'; }

// The page adds its rows afresh each time it is filled.
void TerminalPage::AddRow(int row, bool, const wchar_t* label, const wchar_t* value) {
    Row added{row, Utf8(label), Utf8(value)};
    out_ << "  " << Visible(added.label) << ": " << Visible(added.text) << '\n';
    if (Row* existing = Find(row))
        *existing = std::move(added);
    else
        rows_.push_back(std::move(added));
}

// A new BSTR that the module frees; a row never added reads as empty.
void TerminalPage::GetRowText(int row, BSTR* text) {
    const Row* found = Find(row);
    const std::wstring wide = Platform::FromUtf8(found ? found->text : std::string());
    *text = SysAllocString(wide.c_str());
}

void TerminalPage::ShowMessage(const wchar_t* text, const wchar_t* caption) {
    messageShown_ = true;
    messages_ << Visible(Utf8(caption)) << ": " << Visible(Glossed(Utf8(text), std::nullopt))
              << '\n';
    messages_.flush();
}

void TerminalPage::SetRowText(int row, const std::string& text) {
    // Cleared even when no row has this id.
    messageShown_ = false;
    if (Row* found = Find(row)) found->text = text;
}

// The pointer holds only until AddRow next appends to rows_.
TerminalPage::Row* TerminalPage::Find(int row) {
    for (Row& candidate : rows_)
        if (candidate.id == row) return &candidate;
    return nullptr;
}

}  // namespace ReferenceHost
