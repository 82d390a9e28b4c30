// The render thread's pace for each power policy, measured over a few seconds
// of a running test scene (bounds are generous: the machine may be busy).
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace
{
struct PacingCase
{
    const char* name;
    // "WhenPluggedPower" holds the policy plus one.
    int whenPluggedPower;
    double minimumRate;
    double maximumRate;
};

void PrintTo(const PacingCase& pacingCase, std::ostream* out)
{
    *out << pacingCase.name;
}

class FramePacingTest : public ::testing::TestWithParam<PacingCase>
{
protected:
    void SetUp() override { EnterTestWorkingFolder(); }

    MemorySettings m_Settings;
};
}

TEST_P(FramePacingTest, FramesPerSecondFollowThePolicy)
{
    m_Settings.SetInt("WhenPluggedPower", GetParam().whenPluggedPower);
    std::unique_ptr<TestHost> host(new TestHost(&m_Settings));
    ASSERT_TRUE(host->Run());
    ASSERT_TRUE(WaitFor([&]() { return host->IsReady(); }, 20s));
    host->PowerSourceChanged();
    std::this_thread::sleep_for(500ms);

    const int startFrames = host->App()->frames;
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(3s);
    const int frames = host->App()->frames - startFrames;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate = frames / seconds;
    EXPECT_GE(rate, GetParam().minimumRate);
    EXPECT_LE(rate, GetParam().maximumRate);
}

// Rate 30 paces at 1/31 s, policy -1 at 1/61 s; policy -2 only sleeps 1 ms a frame.
INSTANTIATE_TEST_SUITE_P(Policies, FramePacingTest,
                         ::testing::Values(PacingCase{"SpeedControlRate30", 1, 24.0, 32.5},
                                           PacingCase{"Sixty", 0, 45.0, 62.5},
                                           PacingCase{"Unpaced", -1, 75.0, 100000.0}),
                         [](const ::testing::TestParamInfo<PacingCase>& info) { return info.param.name; });
