// The host may add and drop references to the plugin object from any thread.
// Built with ThreadSanitizer by the linux-tsan preset, where a count that is
// not atomic, or a destruction not ordered after the other threads' last use,
// is reported as a race; elsewhere it still checks the counting.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "host/PluginInterfaces.h"

VR08_EXPORT Plugin::IPlugin* CreatePlugin();

namespace {

constexpr int kThreads = 8;

// Each thread's share: references added and dropped in pairs, directly and
// through every interface id, on an object someone else keeps alive. Counts
// the Release calls that claimed to destroy it, which must be none.
int ShareReferences(Plugin::IPlugin* plugin, int rounds) {
    int destroyed = 0;
    for (int round = 0; round < rounds; ++round) {
        plugin->AddRef();
        for (int id : {0, 1, 2}) {
            Plugin::IPlugin* same = plugin->GetInterface(id);
            if (same != plugin) return -1;
            destroyed += same->Release();
        }
        if (plugin->GetInterface(3) != nullptr) return -1;
        destroyed += plugin->Release();
    }
    return destroyed;
}

// Runs body(thread number) on kThreads threads let loose at once.
template <class Body>
void OnThreads(Body body) {
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&start, &body, i] {
            start.arrive_and_wait();
            body(i);
        });
    for (auto& thread : threads) thread.join();
}

TEST(PluginThreads, ReferencesFromManyThreadsBalance) {
    Plugin::IPlugin* plugin = CreatePlugin();
    std::vector<int> destroyed(kThreads);
    OnThreads(
        [&](int i) { destroyed[static_cast<std::size_t>(i)] = ShareReferences(plugin, 5000); });
    for (std::size_t i = 0; i < destroyed.size(); ++i) EXPECT_EQ(destroyed[i], 0) << "thread " << i;
    EXPECT_TRUE(plugin->Release());  // only the creator's reference was left
}

TEST(PluginThreads, WhicheverThreadDropsTheLastReferenceDestroysItOnce) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        Plugin::IPlugin* plugin = CreatePlugin();
        // Every thread holds a reference of its own, taken before it starts.
        for (int i = 0; i < kThreads; ++i) ASSERT_EQ(plugin->GetInterface(i % 3), plugin);
        std::atomic<int> destroyed{plugin->Release()};  // the creator lets go first
        OnThreads([&](int) {
            if (ShareReferences(plugin, 200) != 0) destroyed += 100;
            destroyed += plugin->Release();
        });
        EXPECT_EQ(destroyed, 1) << "attempt " << attempt;
    }
}

}  // namespace
