#include <CGlobalTimer.h>
#include <LocalClock.h>

#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace
{
class GlobalTimerTest : public ::testing::Test
{
protected:
    void AdvanceEngineTimer(int milliseconds)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        m_Clock->Update();
    }

    Ogre::Timer m_EngineTimer;
    std::unique_ptr<CGlobalTimer> m_Clock{new CGlobalTimer(&m_EngineTimer)};
};
}

TEST_F(GlobalTimerTest, DeltaIsScaledBySpeedAndSumsIntoTotal)
{
    m_Clock->speed = 2.0f;
    AdvanceEngineTimer(50);
    EXPECT_GT(m_Clock->delta, 0.09f);
    EXPECT_LT(m_Clock->delta, 2.0f);
    EXPECT_DOUBLE_EQ(static_cast<double>(m_Clock->delta), m_Clock->total);
}

TEST_F(GlobalTimerTest, SetTimeBackByTheDeltaMakesTheFrameVanish)
{
    AdvanceEngineTimer(20);
    const double before = m_Clock->total;
    AdvanceEngineTimer(30);
    m_Clock->SetTime(m_Clock->total - m_Clock->delta);
    EXPECT_NEAR(before, m_Clock->total, 1e-6);
    EXPECT_EQ(0.0f, m_Clock->delta);
}

TEST_F(GlobalTimerTest, TotalKeepsAdvancingAfterWeeksOfRunning)
{
    // Three weeks: a single-precision total would swallow a frame's delta here.
    const double weeks = 3.0 * 7 * 24 * 3600;
    m_Clock->SetTime(weeks);
    AdvanceEngineTimer(20);
    EXPECT_GT(m_Clock->total - weeks, 0.015);
    EXPECT_NEAR(static_cast<double>(m_Clock->delta), m_Clock->total - weeks, 1e-6);
}

TEST_F(GlobalTimerTest, LocalClockRunsAtItsOwnSpeedAndRestarts)
{
    LocalClock clock;
    EXPECT_TRUE(clock.sampled);
    clock.speed = 0.5f;
    m_Clock->SetTime(10.0);
    clock.Advance();
    EXPECT_FLOAT_EQ(5.0f, clock.elapsed);
    clock.Restart();
    EXPECT_EQ(0.0f, clock.elapsed);
    m_Clock->SetTime(12.0);
    clock.Advance();
    EXPECT_FLOAT_EQ(1.0f, clock.elapsed);
}

TEST(LocalClockWithoutEngineClockTest, SamplesOnFirstAdvanceOnceTheClockExists)
{
    LocalClock clock;
    EXPECT_FALSE(clock.sampled);
    clock.Advance();
    EXPECT_EQ(0.0f, clock.elapsed);

    Ogre::Timer engineTimer;
    CGlobalTimer engineClock(&engineTimer);
    engineClock.SetTime(100.0);
    clock.Advance();
    EXPECT_TRUE(clock.sampled);
    EXPECT_EQ(0.0f, clock.elapsed);
    engineClock.SetTime(101.0);
    clock.Advance();
    EXPECT_FLOAT_EQ(1.0f, clock.elapsed);
}

TEST(LocalClockWithoutEngineClockTest, ARestartBeforeTheClockExistsCountsFromItsFirstTime)
{
    // A wait or a look started before the engine clock exists must not count
    // the engine's whole running time once the clock appears.
    LocalClock clock;
    clock.Restart();
    EXPECT_FALSE(clock.sampled);

    Ogre::Timer engineTimer;
    CGlobalTimer engineClock(&engineTimer);
    engineClock.SetTime(100.0);
    clock.Advance();
    EXPECT_EQ(0.0f, clock.elapsed);
    engineClock.SetTime(101.5);
    clock.Advance();
    EXPECT_FLOAT_EQ(1.5f, clock.elapsed);
}

TEST(LocalClockPauseTest, PauseHoldsTheTimeResumeSkipsThePauseAndRestartSetsIt)
{
    Ogre::Timer engineTimer;
    CGlobalTimer engineClock(&engineTimer);
    engineClock.fixedStep = 0.1f;
    LocalClock clock;
    // The owner reads its clock once a frame.
    const auto steps = [&](int count) {
        for (int i = 0; i < count; ++i)
        {
            engineClock.Update();
            clock.Advance();
        }
        return clock.elapsed;
    };

    EXPECT_NEAR(5.0f, steps(50), 1e-4f);
    clock.Pause();
    clock.Pause();
    EXPECT_NEAR(5.0f, steps(30), 1e-4f);
    clock.Resume();
    EXPECT_EQ(1.0f, clock.speed) << "the speed of before the first Pause";
    EXPECT_NEAR(7.0f, steps(20), 1e-4f);
    clock.Resume();
    EXPECT_NEAR(7.1f, steps(1), 1e-4f) << "a Resume while running changes nothing";

    clock.Restart(-110.0f);
    EXPECT_NEAR(-109.0f, steps(10), 1e-4f);
    clock.Restart(4.0f, 0.5f);
    EXPECT_NEAR(4.5f, steps(10), 1e-4f);

    // A paused clock given a new speed by its owner keeps that one for Resume.
    clock.Pause();
    clock.speed = 2.0f;
    clock.Pause();
    EXPECT_NEAR(4.5f, steps(10), 1e-4f);
    clock.Resume();
    EXPECT_NEAR(6.5f, steps(10), 1e-4f);
}

TEST(LocalClockWithoutEngineClockTest, ARestartAtAValueCountsFromItOnceTheClockExists)
{
    LocalClock clock;
    clock.Restart(-110.0f);
    clock.Pause();
    clock.Resume();

    Ogre::Timer engineTimer;
    CGlobalTimer engineClock(&engineTimer);
    engineClock.SetTime(100.0);
    clock.Advance();
    EXPECT_EQ(-110.0f, clock.elapsed);
    engineClock.SetTime(101.0);
    clock.Advance();
    EXPECT_FLOAT_EQ(-109.0f, clock.elapsed);
}
