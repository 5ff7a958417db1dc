/*
 * The tests act as a host of the settings page: they fill a view, change its row text, then
 * validate or apply it. The fixture holds a plugin, its page and a recording view, and reads the
 * stored position back by saving the settings. ValidatePage and ApplyPage each fetch the row text
 * anew from the view last filled, so a test fills the page before it expects either to read. The
 * two judge apart: a number out of range fails validation, yet ApplyPage stores it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <locale>

#include "host/PluginInterfaces.h"
#include "platform/Bstr.h"
#include "testsupport/PluginUnderTest.h"
#include "testsupport/RecordingHost.h"
#include "testsupport/SettingsStore.h"

namespace {

using Calls = std::vector<std::string>;

// The host's page: records what the module does to it and hands back the
// row text it is told to. Counts the texts it hands out and frees none.
class RecordingView final : public Plugin::IPropertyListView {
public:
    void SetTitle(const wchar_t* title) override {
        calls.push_back("SetTitle " + Testing::Utf8(title));
    }
    void AddRow(int row, bool flag, const wchar_t* label, const wchar_t* value) override {
        calls.push_back("AddRow " + std::to_string(row) + (flag ? " true " : " false ") +
                        Testing::Utf8(label) + " = " + Testing::Utf8(value));
    }
    void ReservedSlot2() override {}
    void GetRowText(int row, BSTR* text) override {
        // Logged before the text is made, so a null answer leaves the same line as a real one.
        calls.push_back("GetRowText " + std::to_string(row));
        *text = rowText ? SysAllocString(rowText->c_str()) : nullptr;
    }
    void ReservedSlot4() override {}
    void ShowMessage(const wchar_t* text, const wchar_t* caption) override {
        calls.push_back("ShowMessage " + Testing::Utf8(text) + " / " + Testing::Utf8(caption));
    }

    // Without a value the module gets a null BSTR; an empty string gives it an allocated text of
    // length 0.
    std::optional<std::wstring> rowText;
    Calls calls;
};

const std::string kRangeMessage =
    "ShowMessage Позиция должна быть числом в интервале от 1 до 39 / Ошибка";

class SettingsPage : public testing::Test {
protected:
    // Only the plugin is released; the tests give back no reference for the page.
    void TearDown() override { plugin->Release(); }

    // Saves into a new store each time, so no value from an earlier save can show. A store that
    // was given nothing reads as 0.
    std::int32_t Position() {
        Testing::SettingsStore store;
        plugin->SaveSettings(&store);
        return store.stored.value_or(0);
    }
    // Applies without validating, which is how a test can store -5 or 1000. The calls are cleared,
    // but rowText and the filled view stay as they are.
    void SetPosition(std::int32_t position) {
        view.rowText = std::to_wstring(position);
        page->FillPage(&view);
        page->ApplyPage();
        view.calls.clear();
    }

    Plugin::IPlugin* plugin = Testing::NewPlugin();
    // Must stay below plugin: members are initialised in the order of their declaration.
    Plugin::IPropertyListViewController* page = plugin->GetSettingsPage();
    RecordingView view;
};

TEST_F(SettingsPage, FillPageShowsTitleAndTheOneRow) {
    page->FillPage(&view);
    // Also drops the calls of the first FillPage, so the expected list holds those of the second
    // alone.
    SetPosition(-5);
    page->FillPage(&view);
    EXPECT_EQ(view.calls, (Calls{"SetTitle Настройка чтения кода",
                                 "AddRow 0 true Начальная позиция кода = -5"}));
    EXPECT_TRUE(page->GetFlag());
    // Nothing is checked after this; the call only has to return.
    page->Notify();
}

TEST_F(SettingsPage, RowTextsAreValidatedAndApplied) {
    // row text, ValidatePage, what ApplyPage stores (nullopt: it throws)
    const struct {
        const wchar_t* text = nullptr;
        bool valid = false;
        // A value beside valid == false is a number that parses but is out of range: "40" is
        // refused with the message, then stored as 40. From 2147483648 on the text does not fit 32
        // bits and ApplyPage throws.
        std::optional<std::int32_t> applied;
    } cases[] = {
        {L"19", true, 19},
        {L"1", true, 1},
        {L"39", true, 39},
        {L"+7", true, 7},
        {L"007", true, 7},
        {L"00000000000000000019", true, 19},
        {L"0", false, 0},
        {L"40", false, 40},
        {L"-5", false, -5},
        {L"2147483647", false, 2147483647},
        {L"-2147483648", false, INT32_MIN},
        {L"", false, std::nullopt},
        {L" 7", false, std::nullopt},
        {L"7 ", false, std::nullopt},
        {L"+", false, std::nullopt},
        {L"-", false, std::nullopt},
        {L"++7", false, std::nullopt},
        {L"+-7", false, std::nullopt},
        {L"1.5", false, std::nullopt},
        {L"1,5", false, std::nullopt},
        {L"2147483648", false, std::nullopt},
        {L"4294967296", false, std::nullopt},
        {L"\u0661\u0662", false, std::nullopt},  // other digit forms
    };
    page->FillPage(&view);
    for (const auto& c : cases) {
        SCOPED_TRACE(Testing::Utf8(c.text));
        // No row applies 11, so a stored 11 means that nothing was written, and no row leans on
        // the one before it.
        SetPosition(11);
        view.rowText = c.text;
        EXPECT_EQ(page->ValidatePage(), c.valid);
        const Calls expected =
            c.valid ? Calls{"GetRowText 0"} : Calls{"GetRowText 0", kRangeMessage};
        EXPECT_EQ(view.calls, expected);
        // Validating alone must not store anything, whether the text was accepted or not.
        EXPECT_EQ(Position(), 11);
        if (c.applied) {
            page->ApplyPage();
            EXPECT_EQ(Position(), *c.applied);
        } else {
            EXPECT_THROW(page->ApplyPage(), boost::bad_lexical_cast);
            EXPECT_EQ(Position(), 11);
        }
    }
}

TEST_F(SettingsPage, ANullRowTextReadsAsEmpty) {
    page->FillPage(&view);
    view.calls.clear();
    view.rowText.reset();
    EXPECT_FALSE(page->ValidatePage());
    EXPECT_EQ(view.calls, (Calls{"GetRowText 0", kRangeMessage}));
    EXPECT_THROW(page->ApplyPage(), boost::bad_lexical_cast);
}

TEST_F(SettingsPage, WithoutAFilledPageNothingIsAcceptedOrApplied) {
    EXPECT_FALSE(page->ValidatePage());
    // With no view to read, ApplyPage must return without throwing and leave the 19 that a new
    // plugin starts with.
    page->ApplyPage();
    EXPECT_EQ(Position(), 19);
}

TEST_F(SettingsPage, TheLastFilledViewIsTheOneUsed) {
    RecordingView first;
    page->FillPage(&first);
    page->FillPage(&view);
    view.rowText = L"12";
    // FillPage has logged its own calls on the first view; without this the check for no calls
    // would fail.
    first.calls.clear();
    EXPECT_TRUE(page->ValidatePage());
    EXPECT_TRUE(first.calls.empty());
}

// A host may set a global locale that groups digits; the module shares the
// C++ runtime with such a host on Linux, and still writes and reads numbers
// as the classic locale does.
TEST_F(SettingsPage, NumberTextsIgnoreTheHostsGlobalLocale) {
    // A facet made with a reference count of 1 is never deleted by a locale.
    struct GroupingPunct final : std::numpunct<wchar_t> {
        GroupingPunct() : std::numpunct<wchar_t>(1) {}
        wchar_t do_thousands_sep() const override { return L'\u202F'; }
        // Groups of three: a number written by this locale would have U+202F in it, 1000 as 1, the
        // separator, then 000.
        std::string do_grouping() const override { return "\3"; }
    };
    // Static, so that it outlives each locale that refers to it.
    static GroupingPunct grouping;
    const std::locale hostLocale(std::locale::classic(), &grouping);
    const std::locale saved = std::locale::global(hostLocale);
    SetPosition(1000);
    page->FillPage(&view);
    // Read with this grouping, the text would be 0019, which is 19 and in range. It has to be
    // refused.
    view.rowText = L"0\u202F019";
    const bool valid = page->ValidatePage();
    // A failed EXPECT_THROW lets the test go on, so the global locale is still put back below.
    EXPECT_THROW(page->ApplyPage(), boost::bad_lexical_cast);
    std::locale::global(saved);
    // The second GetRowText comes from ApplyPage, which throws without showing a message.
    EXPECT_EQ(view.calls, (Calls{"SetTitle Настройка чтения кода",
                                 "AddRow 0 true Начальная позиция кода = 1000", "GetRowText 0",
                                 kRangeMessage, "GetRowText 0"}));
    EXPECT_FALSE(valid);
    EXPECT_EQ(Position(), 1000);
}

}  // namespace
