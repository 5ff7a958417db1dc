#include <boost/lexical_cast.hpp>
#include <string>

#include "guarded/PropertyListView.h"
#include "platform/Bstr.h"
#include "plugin/ImportPlugin.h"
#include "resources/LoadResourceString.h"

namespace {

constexpr int kRow = 0;
constexpr std::int32_t kLowestPosition = 1;
constexpr std::int32_t kHighestPosition = 39;

// An optional sign and decimal digits, nothing else; throws
// boost::bad_lexical_cast for anything else or a number outside int32.
std::int32_t ParsePosition(const Platform::UniqueBstr& text) {
    return boost::lexical_cast<std::int32_t>(std::wstring(Platform::BstrText(text.Get())));
}

}  // namespace

void CImportPluginImpl::FillPage(Plugin::IPropertyListView* view) {
    view_ = view;
    std::wstring text;
    LoadResourceString(IDS_SETTINGS_TITLE, text);
    const Guarded::PropertyListView page(*view);
    page.SetTitle(text.c_str());
    LoadResourceString(IDS_CODE_START_LABEL, text);
    const std::wstring value = boost::lexical_cast<std::wstring>(codeStartPosition_);
    page.AddRow(kRow, true, text.c_str(), value.c_str());
}

// Without a page there is no text to accept.
bool CImportPluginImpl::ValidatePage() {
    if (!view_) return false;
    const Guarded::PropertyListView page(*view_);
    const Platform::UniqueBstr text = page.GetRowText(kRow);
    try {
        const std::int32_t position = ParsePosition(text);
        if (position >= kLowestPosition && position <= kHighestPosition) return true;
    } catch (...) {
        // Whatever went wrong reading the number, the user is told the same.
    }
    std::wstring message;
    std::wstring caption;
    LoadResourceString(IDS_CODE_START_RANGE, message);
    LoadResourceString(IDS_ERROR_CAPTION, caption);
    page.ShowMessage(message.c_str(), caption.c_str());
    return false;
}

bool CImportPluginImpl::GetFlag() { return true; }

// The range was checked by ValidatePage; a text that is no number at all
// leaves the position as it was and the failure goes to the caller.
void CImportPluginImpl::ApplyPage() {
    if (!view_) return;
    const Platform::UniqueBstr text = Guarded::PropertyListView(*view_).GetRowText(kRow);
    codeStartPosition_ = ParsePosition(text);
}

void CImportPluginImpl::Notify() {}
