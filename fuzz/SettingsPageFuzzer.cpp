// A row text through the settings page: whatever ValidatePage accepts,
// ApplyPage must store as a position from 1 to 39.
#include <boost/lexical_cast.hpp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/PluginInterfaces.h"
#include "platform/Bstr.h"
#include "testsupport/SettingsStore.h"

VR08_EXPORT Plugin::IPlugin* CreatePlugin();

namespace {

// Stands in for the window behind the settings page: any row reads back as the fuzzed text, and
// messages are counted instead of shown.
class FuzzView final : public Plugin::IPropertyListView {
public:
    explicit FuzzView(std::wstring text) : text_(std::move(text)) {}
    void SetTitle(const wchar_t*) override {}
    void AddRow(int, bool, const wchar_t*, const wchar_t*) override {}
    void ReservedSlot2() override {}
    // Makes a new string on each call, which the caller then has to free.
    void GetRowText(int, BSTR* text) override {
        *text = SysAllocStringLen(text_.data(), unsigned(text_.size()));
    }
    void ReservedSlot4() override {}
    void ShowMessage(const wchar_t*, const wchar_t*) override { ++messages; }

    int messages = 0;

private:
    std::wstring text_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::wstring text;
    // Pairs are read low byte first, so 0x37 0x00 gives "7"; an odd last byte is dropped.
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));

    Plugin::IPlugin* plugin = CreatePlugin();
    Plugin::IPropertyListViewController* page = plugin->GetSettingsPage();
    // Must outlive the calls below: ValidatePage and ApplyPage take no view, so the page can reach
    // it only through FillPage.
    FuzzView view(text);
    page->FillPage(&view);
    const bool valid = page->ValidatePage();
    // Accepting must be silent and refusing must show a message; either one without the other
    // aborts.
    if (valid == (view.messages != 0)) std::abort();
    try {
        // Runs even after a refusal, when bad_lexical_cast is the one exception allowed.
        page->ApplyPage();
        Testing::SettingsStore store;
        plugin->SaveSettings(&store);
        // Nothing stored counts as 0, which is out of range, so a valid page that saves no
        // position aborts too.
        const std::int32_t written = store.stored.value_or(0);
        if (valid && (written < 1 || written > 39)) std::abort();
    } catch (const boost::bad_lexical_cast&) {
        if (valid) std::abort();
    }
    plugin->Release();
    return 0;
}
