/*
 * Checks the reference counting that module-side objects share, first on a probe that reports its
 * own destruction and then on the millimetre wrapper around a host converter. An object starts
 * with one reference, and Release answers true just for the call that destroys it. The typed tests
 * run for both counting policies, and the host's log shows when the wrapper gives back what it
 * holds.
 */
#include <gtest/gtest.h>

#include "convert/DistanceMillimConverter.h"
#include "host/RefCountedImpl.h"
#include "tests/HostTest.h"

namespace {

using Testing::Calls;

// A module-side object that says when it dies.
template <Plugin::RefCounting Threads>
class Probe : public Plugin::CRefCountedImpl<Plugin::IRefCounted, Threads> {
public:
    explicit Probe(int& destroyed) : destroyed_(destroyed) {}
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    ~Probe() override { ++destroyed_; }
    // The base depends on a template parameter, so its member is found only through this->.
    std::int32_t Count() const { return this->count; }

private:
    // Refers to the test's counter, which must outlive the probe.
    int& destroyed_;
};

template <class T>
class RefCountedImplTest : public testing::Test {};
using Probes =
    testing::Types<Probe<Plugin::RefCounting::SingleThread>, Probe<Plugin::RefCounting::AnyThread>>;
TYPED_TEST_SUITE(RefCountedImplTest, Probes);

TYPED_TEST(RefCountedImplTest, ReleaseReportsTheDestructionItCaused) {
    int destroyed = 0;
    auto* probe = Plugin::MakeRef<TypeParam>(destroyed).Detach();
    EXPECT_EQ(probe->Count(), 1);
    probe->AddRef();
    EXPECT_FALSE(probe->Release());
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(probe->Release());
    EXPECT_EQ(destroyed, 1);
}

TYPED_TEST(RefCountedImplTest, RefPtrAdoptsOrAddsAsItIsTold) {
    int destroyed = 0;
    auto* probe = Plugin::MakeRef<TypeParam>(destroyed).Detach();  // count 1, ours
    {
        auto added = Plugin::RefPtr<TypeParam>::AddRef(probe);
        EXPECT_EQ(probe->Count(), 2);
        // Moving passes the reference on, so the count stays 2; at the end of the block adopted
        // and moved each drop one and the probe dies once.
        auto moved = std::move(added);
        EXPECT_EQ(probe->Count(), 2);
        auto adopted = Plugin::RefPtr<TypeParam>::Adopt(probe);  // takes over ours
        EXPECT_EQ(probe->Count(), 2);
    }
    EXPECT_EQ(destroyed, 1);
}

class CountedHostConverter : public Testing::HostTest {};

TEST_F(CountedHostConverter, MillimetreWrapperDividesAndReleasesItsHostConverterOnce) {
    {
        const Guarded::ConverterFactory factory(
            Plugin::RefPtr<Plugin::IConverterFactory>::Adopt(host.GetConverterFactory()));
        host.distanceScript = [](int, std::wstring_view text) -> std::optional<double> {
            if (text == L"250") return 250.0;
            return std::nullopt;
        };
        auto wrapper = Plugin::MakeRef<CDistanceMillimConverter>(factory);
        double value = 0.0;
        EXPECT_TRUE(wrapper->Convert(L"250", &value));
        EXPECT_EQ(value, 0.25);
        value = 7.0;
        EXPECT_FALSE(wrapper->Convert(L"x", &value));
        EXPECT_EQ(value, 7.0);

        wrapper->AddRef();
        EXPECT_FALSE(wrapper->Release());
        // Detach gives up the pointer without a Release, so this explicit one is the last and
        // frees the wrapper, and with it distance#2, while the factory is still held.
        EXPECT_TRUE(wrapper.Detach()->Release());
        EXPECT_EQ(host.CallsOf({"Release"}), Calls{"Release distance#2"});
    }
    EXPECT_EQ(host.CallsOf({"Release"}), (Calls{"Release distance#2", "Release factory#1"}));
}

TEST_F(CountedHostConverter, MillimetreWrapperWithoutAHostConverterConvertsNothing) {
    host.returnNullConverters = true;
    const Guarded::ConverterFactory factory(
        Plugin::RefPtr<Plugin::IConverterFactory>::Adopt(host.GetConverterFactory()));
    double value = 0.0;
    EXPECT_FALSE(Plugin::MakeRef<CDistanceMillimConverter>(factory)->Convert(L"1", &value));
    // Here the factory itself is absent, where above it was present but answered null.
    EXPECT_FALSE(Plugin::MakeRef<CDistanceMillimConverter>(Guarded::ConverterFactory())
                     ->Convert(L"1", &value));
}

}  // namespace
