#include "EngineException.h"
#include "EngineTestRoot.h"
#include "SpeedControl.h"
#include "TuningControl.h"

#include <OgreException.h>
#include <OgreRoot.h>
#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Runs updates with chosen frame times and shows the table and the targets.
class SteppedSpeedControl : public SpeedControl
{
public:
    using SpeedControl::SpeedControl;

    // One update as if seconds had passed since the last one.
    void Step(float seconds)
    {
        if (Timer)
            LastTime = static_cast<float>(Timer->getMilliseconds()) * 0.001f - seconds;
        Update();
    }
    void Settle()
    {
        for (int i = 0; i < 20; ++i)
            Step(1.0f);
    }
    void MoveClockBack()
    {
        LastTime = static_cast<float>(Timer->getMilliseconds()) * 0.001f + 100.0f;
    }

    size_t Target() const { return TargetLimit; }
    size_t Current() const { return CurrentLimit; }
    float Frame() const { return FrameTime; }
    const std::vector<TSpeedLimit>& Limits() const { return SpeedLimits; }
};

class SpeedControlTest : public testing::Test
{
protected:
    std::unique_ptr<SteppedSpeedControl> Make()
    {
        auto speed = std::make_unique<SteppedSpeedControl>(m_Tuning);
        speed->Step(0.0f);
        return speed;
    }

    EngineTestRoot m_Root;
    TuningControl m_Tuning;
};
}

TEST_F(SpeedControlTest, CreatesTheDefaultTable)
{
    auto speed = Make();
    EXPECT_EQ(SpeedControl::getSingletonPtr(), speed.get());
    ASSERT_EQ(speed->Limits().size(), 4u);
    const float expected[4][3] = {{0.7f, 1.0f, 30}, {0.8f, 0.3f, 20}, {0.9f, 0.1f, 20}, {100.0f, 0.0f, 0}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(speed->Limits()[i].MaxCoverage, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(speed->Limits()[i].Speed, expected[i][1]) << i;
        EXPECT_EQ(speed->Limits()[i].FPS, static_cast<int>(expected[i][2])) << i;
    }
    EXPECT_EQ(speed->CurrentSpeed, 1.0f);
    EXPECT_FLOAT_EQ(m_Tuning.GetParameterRecord("SpeedLimits.Acceleration").Value, 0.33f);
    EXPECT_EQ(m_Tuning.GetParameterRecord("SpeedLimits.MinFPS").Value, 0.0f);
    EXPECT_EQ(m_Tuning.GetParameterRecord("SpeedLimits.Count").Value, 4.0f);
}

TEST_F(SpeedControlTest, TargetSpeedAndRateFollowCoverageAndPowerLevel)
{
    struct Case
    {
        float coverage;
        int powerLevel;
        int limitEnabled;
        size_t target;
        float speed;
        int rate;
    };
    const Case cases[] = {
        {0.5f, 0, 1, 0, 1.0f, 30},   {0.75f, 0, 1, 1, 0.3f, 20},  {0.85f, 0, 1, 2, 0.1f, 20},
        {0.95f, 0, 1, 3, 0.0f, 0},   {0.95f, -2, 1, 3, 0.0f, 0},  {0.0f, 1, 1, 2, 0.1f, 20},
        {0.95f, 1, 1, 3, 0.0f, 0},   {0.95f, -1, 1, 0, 1.0f, 30}, {0.95f, 0, 0, 0, 1.0f, 30},
        {0.95f, 1, 0, 0, 1.0f, 30},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "coverage " << c.coverage << " level " << c.powerLevel << " enabled "
                                        << c.limitEnabled);
        auto speed = Make();
        speed->Coverage = c.coverage;
        speed->PowerLevel = c.powerLevel;
        speed->PowerLimitEnabled = c.limitEnabled;
        speed->Settle();
        EXPECT_EQ(speed->Target(), c.target);
        EXPECT_EQ(speed->Current(), c.target);
        EXPECT_FLOAT_EQ(speed->CurrentSpeed, c.speed);
        EXPECT_EQ(speed->GetFrameRate(), c.rate);
    }
}

TEST_F(SpeedControlTest, SpeedEasesByAccelerationAndTheHigherRateHolds)
{
    auto speed = Make();
    speed->Coverage = 0.75f;
    const float expected[] = {0.67f, 0.34f, 0.3f};
    for (float value : expected)
    {
        speed->Step(1.0f);
        EXPECT_NEAR(speed->CurrentSpeed, value, 1e-4f);
        EXPECT_EQ(speed->Target(), 1u);
        EXPECT_EQ(speed->GetFrameRate(), value > 0.3f ? 30 : 20);
    }
    EXPECT_EQ(speed->Current(), 1u);

    // And back up again when the windows go away.
    speed->Coverage = 0.1f;
    speed->Step(1.0f);
    EXPECT_NEAR(speed->CurrentSpeed, 0.63f, 1e-4f);
    EXPECT_EQ(speed->GetFrameRate(), 30);
}

TEST_F(SpeedControlTest, PowerLevelTwoStopsAtOnceAtTheMinimumRate)
{
    auto speed = Make();
    speed->Coverage = 0.75f;
    speed->Settle();
    speed->PowerLevel = 2;
    speed->Coverage = 0.0f;
    speed->Step(0.01f);
    EXPECT_EQ(speed->CurrentSpeed, 0.0f);
    EXPECT_EQ(speed->Target(), 1u);
    EXPECT_EQ(speed->GetFrameRate(), 0);

    m_Tuning.SetParameter("SpeedLimits.MinFPS", 12.9f);
    EXPECT_EQ(speed->GetFrameRate(), 12);
    // The minimum also lifts the rate of a stopped scene.
    speed->PowerLevel = 0;
    speed->Coverage = 0.95f;
    speed->Settle();
    EXPECT_EQ(speed->GetFrameRate(), 12);
}

TEST_F(SpeedControlTest, FrameTimeIsClamped)
{
    auto speed = std::make_unique<SteppedSpeedControl>(m_Tuning);
    speed->Update();
    EXPECT_FLOAT_EQ(speed->Frame(), 0.0333f);
    speed->Step(5.0f);
    EXPECT_FLOAT_EQ(speed->Frame(), 1.0f);
    speed->Step(0.25f);
    EXPECT_NEAR(speed->Frame(), 0.25f, 0.05f);
    speed->MoveClockBack();
    speed->Update();
    EXPECT_FLOAT_EQ(speed->Frame(), 0.001f);
}

TEST_F(SpeedControlTest, TableSizeComesFromCountAndStaysUsable)
{
    struct Case
    {
        float count;
        size_t entries;
        size_t targetAtFullCoverage;
        size_t targetAtLevelOne;
    };
    // Counts below one keep a single entry, so nothing indexes outside the table.
    const Case cases[] = {{1.0f, 1, 0, 0}, {0.0f, 1, 0, 0}, {-3.0f, 1, 0, 0}, {2.9f, 2, 1, 0}, {6.0f, 6, 3, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "count " << c.count);
        TuningControl tuning;
        tuning.GetParameter("SpeedLimits.Count", c.count);
        auto speed = std::make_unique<SteppedSpeedControl>(tuning);
        ASSERT_EQ(speed->Limits().size(), c.entries);
        // The defaults of the first four entries exist whatever the count.
        EXPECT_TRUE(tuning.HasParameter("SpeedLimits.3.FPS"));
        speed->Coverage = 1.0f;
        speed->Settle();
        EXPECT_EQ(speed->Target(), c.targetAtFullCoverage);
        speed->Coverage = 0.0f;
        speed->PowerLevel = 1;
        speed->Settle();
        EXPECT_EQ(speed->Target(), c.targetAtLevelOne);
        speed->GetFrameRate();
    }
}

TEST_F(SpeedControlTest, EntriesBeyondTheDefaultsStartAtZero)
{
    m_Tuning.GetParameter("SpeedLimits.Count", 5.0f);
    auto speed = Make();
    const SpeedControl::TSpeedLimit& fifth = speed->Limits()[4];
    EXPECT_EQ(fifth.MaxCoverage, 0.0f);
    EXPECT_EQ(fifth.Speed, 0.0f);
    EXPECT_EQ(fifth.FPS, 0);
    EXPECT_TRUE(m_Tuning.HasParameter("SpeedLimits.4.Speed"));
}

TEST_F(SpeedControlTest, TableFollowsItsParameters)
{
    auto speed = Make();
    m_Tuning.SetParameter("SpeedLimits.1.Speed", 0.5f);
    m_Tuning.SetParameter("SpeedLimits.1.FPS", 24.7f);
    EXPECT_EQ(speed->Limits()[1].Speed, 0.5f);
    EXPECT_EQ(speed->Limits()[1].FPS, 24);

    m_Tuning.SetParameter("SpeedLimits.Acceleration", 1.0f);
    speed->Coverage = 0.75f;
    speed->Step(1.0f);
    EXPECT_FLOAT_EQ(speed->CurrentSpeed, 0.5f);
}

TEST_F(SpeedControlTest, OneInstanceAtATimeAndItsLinksGoWithIt)
{
    auto speed = Make();
    try
    {
        SpeedControl second(m_Tuning);
        FAIL() << "a second speed control was created";
    }
    catch (const Ogre::Exception& e)
    {
        EXPECT_EQ(GetEngineErrorCode(e), ENGINE_ERR_RT_ASSERTION_FAILED);
    }
    EXPECT_EQ(SpeedControl::getSingletonPtr(), speed.get());

    speed.reset();
    EXPECT_EQ(SpeedControl::getSingletonPtr(), nullptr);
    // Nothing is left that would write into the deleted object.
    m_Tuning.SetParameter("SpeedLimits.0.Speed", 0.5f);
    m_Tuning.SetParameter("SpeedLimits.Acceleration", 0.5f);
    m_Tuning.SetParameter("SpeedLimits.MinFPS", 0.5f);
    auto again = Make();
    EXPECT_EQ(again->CurrentSpeed, 0.5f);
}
