#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testsupport/RecordingHost.h"

namespace Testing {

// Every test with a recording host ends with its reference ledger balanced:
// each host object released exactly once.
class HostTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_THAT(host.UnbalancedObjects(), testing::IsEmpty()); }

    RecordingHost host;
};

using Calls = std::vector<std::string>;

}  // namespace Testing
