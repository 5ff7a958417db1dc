/*
 * Drives a plugin object through its host-facing interface and checks its identity, settings and
 * reference counting. Each test gets a new object with one reference, and the teardown expects its
 * own Release to destroy it, so a test must give back every reference it takes. Settings go
 * through a SettingsStore, whose log shows the key and number passed with a read or write.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/PluginInterfaces.h"
#include "platform/Bstr.h"
#include "testsupport/PluginUnderTest.h"
#include "testsupport/SettingsStore.h"

namespace {

using Platform::UniqueBstr;

using Testing::SettingsStore;

class PluginObject : public testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(plugin->Release()); }
    std::int32_t SavedPosition() {
        // Saves into a fresh store, so what comes back is the plugin's current position; the
        // dereference relies on SaveSettings having written one.
        SettingsStore store;
        plugin->SaveSettings(&store);
        return *store.stored;
    }

    Plugin::IPlugin* plugin = Testing::NewPlugin();
};

TEST_F(PluginObject, GetInterfaceServesTheWholeChainFromOnePointer) {
    for (int id : {0, 1, 2}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(plugin->GetInterface(id), plugin);
        EXPECT_FALSE(plugin->Release());
    }
    for (int id : {3, -1}) EXPECT_EQ(plugin->GetInterface(id), nullptr);
    plugin->AddRef();
    EXPECT_FALSE(plugin->Release());
}

TEST_F(PluginObject, TellsWhoItIs) {
    auto* import = static_cast<Plugin::IFileImportPlugin*>(plugin);
    const UniqueBstr name(plugin->GetName());
    const UniqueBstr description(import->GetDescription());
    const UniqueBstr filter(import->GetFileFilter());
    EXPECT_EQ(Platform::BstrText(name.Get()), L"VR08");
    EXPECT_EQ(Platform::BstrText(description.Get()), L"VR08");
    // Equal texts must still be two allocations, because each UniqueBstr frees its own.
    EXPECT_NE(name.Get(), description.Get());
    EXPECT_EQ(Platform::BstrText(filter.Get()), L"*.txt");
    EXPECT_EQ(SysStringLen(filter.Get()), 5u);
    EXPECT_EQ(plugin->GetNumber(), 1);
    const GUID expected = {
        0x6A30664D, 0x8D34, 0x4EBF, {0x92, 0x71, 0xDC, 0x1F, 0x4F, 0xB6, 0x1D, 0x10}};
    EXPECT_TRUE(Plugin::IdentifierOf(*plugin) == expected);
}

TEST_F(PluginObject, GetSettingsPageIsTheSamePageAndAddsNoReference) {
    Plugin::IPropertyListViewController* page = plugin->GetSettingsPage();
    EXPECT_NE(page, nullptr);
    EXPECT_EQ(plugin->GetSettingsPage(), page);
    plugin->AddRef();
    EXPECT_FALSE(plugin->Release());  // still one reference: ours
}

TEST_F(PluginObject, SettingsAreStoredAsReadWithoutARangeCheck) {
    EXPECT_EQ(SavedPosition(), 19);
    for (std::optional<std::int32_t> stored :
         {std::optional<std::int32_t>(), {0}, {40}, {-5}, {7}}) {
        SettingsStore store;
        store.stored = stored;
        plugin->LoadSettings(&store);
        // The default asked for is 19 in every round: when -5 is read the position is still 40,
        // yet the log shows 19.
        EXPECT_EQ(store.log, std::vector<std::wstring>{L"ReadInt CodeStartPos 19"});
        EXPECT_EQ(SavedPosition(), stored.value_or(19));
    }
}

TEST_F(PluginObject, SaveSettingsAnswersWhatTheWriterAnswered) {
    SettingsStore store;
    store.writeResult = false;
    EXPECT_FALSE(plugin->SaveSettings(&store));
    EXPECT_EQ(store.log, std::vector<std::wstring>{L"WriteInt CodeStartPos 19"});
}

}  // namespace
