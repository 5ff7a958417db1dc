#pragma once
// The module's settings page drawn in the terminal: the title and each row
// (label and value) on standard output, the module's messages with their
// caption on standard error.

#include <iosfwd>
#include <string>
#include <vector>

#include "host/PropertyList.h"

namespace ReferenceHost {

class TerminalPage final : public Plugin::IPropertyListView {
public:
    TerminalPage(std::ostream& out, std::ostream& messages) : out_(out), messages_(messages) {}

    void SetTitle(const wchar_t* title) override;
    void AddRow(int row, bool flag, const wchar_t* label, const wchar_t* value) override;
    void ReservedSlot2() override {}
    void GetRowText(int row, BSTR* text) override;
    void ReservedSlot4() override {}
    void ShowMessage(const wchar_t* text, const wchar_t* caption) override;

    struct Row {
        int id;
        std::string label;  // UTF-8
        std::string text;   // UTF-8, as the user would edit it
    };
    const std::vector<Row>& Rows() const noexcept { return rows_; }
    void SetRowText(int row, const std::string& text);

    // Whether ShowMessage has been called since the last SetRowText.
    bool MessageShown() const noexcept { return messageShown_; }

private:
    Row* Find(int row);

    std::ostream& out_;
    std::ostream& messages_;
    std::vector<Row> rows_;
    bool messageShown_ = false;
};

}  // namespace ReferenceHost
