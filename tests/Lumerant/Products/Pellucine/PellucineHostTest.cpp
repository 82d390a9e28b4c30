// The Pellucine host with the program's settings store: the period and
// face keys it passes on, the still state of the lowest power policy, and
// a host without a desk.
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Pellucine/Pellucine/PellucineWallpaper.h"

#include <Settings.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Pellucine3D;

namespace
{
// The host with its set-up steps open to the test.
class OpenHost : public PellucineWallpaper
{
public:
    using PellucineWallpaper::PellucineWallpaper;
    using PellucineWallpaper::CreateApplication;
    using PellucineWallpaper::FillRenderWindowParams;
    using PellucineWallpaper::ObserveSettings;
    using PellucineWallpaper::OnPowerPolicyChanged;

    CPellucine* Desk() const { return dynamic_cast<CPellucine*>(m_App); }
    void SetPowerPolicy(int policy)
    {
        m_PowerPolicy = policy;
        OnPowerPolicyChanged();
    }
    const std::string& SoundKeyFormat() const { return m_SoundKeyFormat; }
};

class PellucineHostTest : public ::testing::Test
{
protected:
    PellucineHostTest()
        : m_App(::testing::UnitTest::GetInstance()->current_test_info()->name())
    {
    }

    LumerantTestApp m_App;
};
}

TEST_F(PellucineHostTest, ThePeriodAndTheFaceKeysReachTheDesk)
{
    OpenHost host("", {});
    EXPECT_EQ(host.SoundKeyFormat(), "Pellucine_%sSounds%s");
    EXPECT_FALSE(host.UsesDefaultSoundSettings());
    ASSERT_TRUE(host.CreateApplication());
    CPellucine* desk = host.Desk();
    ASSERT_NE(desk, nullptr);
    Settings* settings = Settings::Instance();
    settings->SetInt("Pellucine_ShufflingPeriodNumber", 12);
    host.SettingsChanged("Pellucine_ShufflingPeriodNumber");
    EXPECT_FLOAT_EQ(desk->m_ClockSystem.m_Interval, 15.0f);
    settings->SetInt("Pellucine_ShufflingPeriodNumber", 5);
    host.SettingsChanged("Pellucine_ShufflingPeriodNumber");
    EXPECT_FLOAT_EQ(desk->m_ClockSystem.m_Interval, 300.0f);

    settings->SetBool("Pellucine_NixieClock", false);
    host.SettingsChanged("Pellucine_NixieClock");
    ASSERT_EQ(desk->m_PendingFaceChanges.size(), 6u);
    for (int face = 0; face < CPellucine::FaceCount; ++face)
    {
        EXPECT_EQ(desk->m_PendingFaceChanges[static_cast<size_t>(face)].face, face);
        EXPECT_EQ(desk->m_PendingFaceChanges[static_cast<size_t>(face)].enable, face != CPellucine::Tube);
    }
    std::map<std::string, std::string> params;
    host.FillRenderWindowParams(params);
    EXPECT_EQ(params["24HoursClock"], "Yes");
    EXPECT_EQ(params["EnableSounds"], "True");
}

TEST_F(PellucineHostTest, TheLowestPolicyStopsTheDeskAndLeavingItResumesTheDriftWhereItStood)
{
    OpenHost host("", {});
    ASSERT_TRUE(host.CreateApplication());
    CPellucine* desk = host.Desk();
    LocalClock& drift = desk->m_CameraNoise.m_Clock;
    drift.speed = 0.5f;
    drift.elapsed = 7.0f;
    host.SetPowerPolicy(2);
    EXPECT_TRUE(desk->m_Still);
    EXPECT_TRUE(desk->m_FlipPanels.m_Hold);
    for (const ClockBlock& block : desk->m_ClockSystem.Blocks())
        EXPECT_TRUE(block.m_Hold);
    EXPECT_EQ(drift.speed, 0.0f);
    EXPECT_TRUE(desk->m_CameraControl.m_NoisePaused);
    // A second lowest-policy call keeps the speed set aside.
    host.SetPowerPolicy(2);
    host.SetPowerPolicy(1);
    EXPECT_FALSE(desk->m_Still);
    EXPECT_FALSE(desk->m_ClockSystem.Blocks()[0].m_Hold);
    EXPECT_FALSE(desk->m_CameraControl.m_NoisePaused);
    EXPECT_EQ(drift.speed, 0.5f);
    EXPECT_EQ(drift.elapsed, 7.0f);
}

TEST_F(PellucineHostTest, AHostWithoutADeskDoesNothing)
{
    OpenHost host("", {});
    host.ObserveSettings();
    Settings::Instance()->SetBool("Pellucine_LEDClock", false);
    host.SettingsChanged("Pellucine_LEDClock");
    host.SettingsChanged("Pellucine_24HourTime");
    host.SettingsChanged("MonitorSelection");
    host.SetPowerPolicy(2);
    EXPECT_EQ(host.Desk(), nullptr);
}
