// A Linux host has no oleaut32: it makes and frees the BSTRs it exchanges with
// the module through the module's own exports, found as it finds CreatePlugin.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "host/PluginInterfaces.h"
#include "platform/DynamicLibrary.h"
#include "platform/SysString.h"
#include "testsupport/SettingsStore.h"

namespace {

class LoadedModule : public testing::Test {
protected:
    void SetUp() override {
        library = Platform::LoadLibraryAt(VR08_MODULE_PATH, error);
        ASSERT_TRUE(library) << error;
        createPlugin = Find<decltype(&CreatePluginShape)>("CreatePlugin");
        allocString = Find<decltype(&SysAllocString)>("SysAllocString");
        allocStringLen = Find<decltype(&SysAllocStringLen)>("SysAllocStringLen");
        freeString = Find<decltype(&SysFreeString)>("SysFreeString");
        stringLen = Find<decltype(&SysStringLen)>("SysStringLen");
    }

    static Plugin::IPlugin* CreatePluginShape();

    template <class Function>
    Function Find(const char* name) {
        void* address = Platform::FindExport(library, name, error);
        EXPECT_NE(address, nullptr) << error;
        Function function = nullptr;
        std::memcpy(&function, &address, sizeof function);
        return function;
    }

    std::string error;
    Platform::UniqueLibrary library;
    decltype(&CreatePluginShape) createPlugin = nullptr;
    decltype(&SysAllocString) allocString = nullptr;
    decltype(&SysAllocStringLen) allocStringLen = nullptr;
    decltype(&SysFreeString) freeString = nullptr;
    decltype(&SysStringLen) stringLen = nullptr;
};

// The layout the README gives host vendors: the element count in the four
// bytes before the text, a zero element after it.
TEST_F(LoadedModule, ExportsBstrsLaidOutAsDocumented) {
    ASSERT_FALSE(HasFailure());
    BSTR text = allocString(L"Код");
    ASSERT_NE(text, nullptr);
    std::uint32_t length = 0;
    std::memcpy(&length, reinterpret_cast<const char*>(text) - sizeof length, sizeof length);
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(stringLen(text), 3u);
    EXPECT_EQ(std::wstring_view(text), L"Код");
    EXPECT_EQ(text[3], L'\0');
    freeString(text);

    BSTR zeros = allocStringLen(nullptr, 2);
    ASSERT_NE(zeros, nullptr);
    EXPECT_EQ(std::wstring_view(zeros, 3), std::wstring(3, L'\0'));
    freeString(zeros);
    EXPECT_EQ(allocString(nullptr), nullptr);
    freeString(nullptr);
    EXPECT_EQ(stringLen(nullptr), 0u);
}

// Both directions: the module frees the row text the host made, the host
// frees the name the module made.
TEST_F(LoadedModule, HostAndModuleFreeEachOthersBstrs) {
    ASSERT_FALSE(HasFailure());
    struct View final : Plugin::IPropertyListView {
        void SetTitle(const wchar_t*) override {}
        void AddRow(int, bool, const wchar_t*, const wchar_t*) override {}
        void ReservedSlot2() override {}
        void GetRowText(int, BSTR* text) override { *text = allocString(L"12"); }
        void ReservedSlot4() override {}
        void ShowMessage(const wchar_t*, const wchar_t*) override { ++messages; }
        decltype(&SysAllocString) allocString = nullptr;
        int messages = 0;
    } view;
    view.allocString = allocString;

    Plugin::IPlugin* plugin = createPlugin();
    ASSERT_NE(plugin, nullptr);
    BSTR name = plugin->GetName();
    EXPECT_EQ(stringLen(name), 4u);
    freeString(name);

    Plugin::IPropertyListViewController* page = plugin->GetSettingsPage();
    page->FillPage(&view);
    EXPECT_TRUE(page->ValidatePage());
    page->ApplyPage();
    EXPECT_EQ(view.messages, 0);
    Testing::SettingsStore store;
    plugin->SaveSettings(&store);
    EXPECT_EQ(store.stored, 12);
    EXPECT_TRUE(plugin->Release());
}

}  // namespace
