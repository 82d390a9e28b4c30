// The gyro offsets: the step a device rotation makes at each zoom, the
// limits, the dropped small steps and the eased return to rest.
#include "Orbelline/Navigation/GyroHandler.h"

#include <CGlobalTimer.h>
#include <TuningControl.h>

#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <cmath>

using Orbelline3D::CGyroHandler;

namespace
{
const char* const kPrefix = "Camera.Orbelline.Gyro";
const float kDegree = 0.017453292f;

class GyroHandlerTest : public ::testing::Test
{
protected:
    GyroHandlerTest()
    {
        m_Clock.fixedStep = 0.1f;
        m_Gyro.AddToTuning(&m_Tuning, kPrefix);
    }

    void Set(const std::string& name, float value) { m_Tuning.SetParameter(std::string(kPrefix) + name, value); }

    // Seconds of engine time, in frames of 0.1 s, each with an Update.
    void Run(float seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds * 10.0f + 0.5f); ++frame)
        {
            m_Clock.Update();
            m_Gyro.Update();
        }
    }

    void Yaw(float radians, float zoom = 0.0f)
    {
        m_Gyro.AddRotation(Ogre::Radian(radians), Ogre::Vector3::UNIT_Y, zoom);
    }

    Ogre::Timer m_Timer;
    CGlobalTimer m_Clock{&m_Timer};
    TuningControl m_Tuning;
    CGyroHandler m_Gyro;
};
}

// Step = min(weight, room to the limit / step) x angle x Factor (0.1 from
// FactorMin 0, FactorMax 0.2 at sensitivity 0.5), the weight falling as the
// view closes in.
TEST_F(GyroHandlerTest, AYawFromRestStepsByTheZoomsWeight)
{
    const struct
    {
        float zoom;
        float weight;
    } cases[] = {{-2.0f, 1.5f}, {-1.0f, 1.5f}, {0.0f, 1.125f}, {1.0f, 0.375f}};
    for (const auto& test : cases)
    {
        CGyroHandler gyro;
        gyro.AddToTuning(&m_Tuning, kPrefix);
        m_Clock.Update();
        gyro.AddRotation(Ogre::Radian(0.2f), Ogre::Vector3::UNIT_Y, test.zoom);
        EXPECT_NEAR(test.weight * 0.2f * 0.1f, gyro.GetYaw(), 1e-6f) << "zoom " << test.zoom;
        EXPECT_FLOAT_EQ(0.0f, gyro.GetPitch());
        EXPECT_FLOAT_EQ(0.0f, gyro.GetRoll());
    }
    m_Clock.Update();
    Yaw(0.2f);
    EXPECT_NEAR(0.0225f, m_Gyro.GetYaw(), 1e-6f);
}

TEST_F(GyroHandlerTest, TheTuningDecidesTheFactorAndTheSensitivityMovesIt)
{
    for (const char* name : {".FactorMin", ".FactorMax", ".Threshold", ".ReturnTime", ".AngleLimit", ".RollLimit"})
        EXPECT_TRUE(m_Tuning.HasParameter(std::string(kPrefix) + name)) << name;
    EXPECT_FLOAT_EQ(2.0f, m_Tuning.GetParameter(std::string(kPrefix) + ".ReturnTime", 0.0f).Value);

    Set(".FactorMax", 0.4f);
    m_Clock.Update();
    Yaw(0.2f);
    EXPECT_NEAR(1.125f * 0.2f * 0.2f, m_Gyro.GetYaw(), 1e-6f) << "(0.5 x 0 + 0.5 x 0.4)";

    CGyroHandler gyro;
    gyro.AddToTuning(&m_Tuning, kPrefix);
    gyro.SetSensitivity(1.0f);
    gyro.AddRotation(Ogre::Radian(0.2f), Ogre::Vector3::UNIT_Y, 0.0f);
    EXPECT_NEAR(1.125f * 0.2f * 0.4f, gyro.GetYaw(), 1e-6f) << "all of FactorMax";
}

TEST_F(GyroHandlerTest, RollMovesOnlyUnderALimit)
{
    m_Clock.Update();
    m_Gyro.AddRotation(Ogre::Radian(0.2f), Ogre::Vector3::UNIT_Z, 0.0f);
    EXPECT_FLOAT_EQ(0.0f, m_Gyro.GetRoll()) << "RollLimit 0 switches roll off";
    EXPECT_FALSE(m_Gyro.IsActive()) << "nothing else moved: the step was dropped";

    Set(".RollLimit", 20.0f);
    m_Gyro.AddRotation(Ogre::Radian(0.2f), Ogre::Vector3::UNIT_Z, 0.0f);
    EXPECT_NEAR(1.125f * 0.2f * 2.0f * 0.1f, m_Gyro.GetRoll(), 1e-6f);
}

// offset, limit and step in degrees.
TEST_F(GyroHandlerTest, TheLimitFactorSoftensNearTheLimitAndNeverPassesIt)
{
    const struct
    {
        float offset, limit, step, factor;
        const char* what;
    } cases[] = {
        {0.0f, 20.0f, 5.0f, 1.125f, "from rest: the weight"},
        {15.0f, 20.0f, 5.0f, 0.5625f, "softened: 2 x 5 / 20 of the weight"},
        {18.0f, 20.0f, 5.0f, 0.225f, "no further than the limit: 0.2 x the weight vs 2 / 5"},
        {19.0f, 20.0f, 5.0f, 0.1125f, "0.1 x the weight, under 1 / 5"},
        {20.0f, 20.0f, 5.0f, 0.0f, "at the limit: no growth"},
        {20.0f, 20.0f, -5.0f, 1.125f, "back toward rest: the full weight"},
        {-15.0f, 20.0f, -5.0f, 1.0f, "the softening is one-sided; the limit still holds: 5 / 5"},
        {0.0f, 0.0f, 5.0f, 0.0f, "a zero limit switches the axis off"},
    };
    for (const auto& test : cases)
        EXPECT_NEAR(test.factor, CGyroHandler::GetLimitFactor(test.offset, test.limit, test.step, 1.125f), 1e-6f)
            << test.what;
}

TEST_F(GyroHandlerTest, AnOffsetAtTheLimitGrowsNoFurther)
{
    Set(".Factor", 1.0f);
    m_Clock.Update();
    Yaw(1.0f, -1.0f);
    EXPECT_NEAR(20.0f * kDegree, m_Gyro.GetYaw(), 1e-5f) << "the step stops at the limit";
    const float atLimit = m_Gyro.GetYaw();
    Yaw(1.0f, -1.0f);
    EXPECT_FLOAT_EQ(atLimit, m_Gyro.GetYaw());
    Yaw(-0.1f, -1.0f);
    EXPECT_NEAR(atLimit - 1.5f * 0.1f, m_Gyro.GetYaw(), 1e-5f) << "back with the full weight";
}

// c = 1 - s sqrt(s), s = (sin(b pi - pi/2) + 1) / 2 of the return time's
// share b since the last accepted step.
TEST_F(GyroHandlerTest, TheOffsetsEaseBackOverTheReturnTime)
{
    Run(0.5f);
    EXPECT_FLOAT_EQ(0.0f, m_Gyro.Update()) << "before any rotation";
    Yaw(0.2f);
    m_Gyro.AddRotation(Ogre::Radian(0.2f), Ogre::Vector3::UNIT_X, 0.0f);
    const float yaw = m_Gyro.GetYaw();
    const float pitch = m_Gyro.GetPitch();
    ASSERT_GT(pitch, 0.0f);
    EXPECT_TRUE(m_Gyro.IsActive());

    Run(1.0f);
    EXPECT_NEAR(0.6464f * yaw, m_Gyro.GetYaw(), 1e-4f) << "half the return time";
    EXPECT_NEAR(0.6464f * pitch, m_Gyro.Update(), 1e-4f) << "Update answers the pitch";

    // Steps of at most the threshold (1.125 x 0.008 x 0.1 = 0.0009 rad)
    // neither move the offsets nor restart the return.
    Yaw(0.008f);
    Yaw(-0.008f, 1.0f);
    EXPECT_NEAR(0.6464f * yaw, m_Gyro.GetYaw(), 1e-4f);

    Run(0.5f);
    EXPECT_TRUE(m_Gyro.IsActive()) << "a quarter of the way from rest";
    Run(0.5f);
    EXPECT_FLOAT_EQ(0.0f, m_Gyro.GetYaw());
    EXPECT_FALSE(m_Gyro.IsActive());
}

TEST_F(GyroHandlerTest, ActivityEndsWithinATenthOfADegree)
{
    Run(0.5f);
    Yaw(0.2f);
    bool wasActive = m_Gyro.IsActive();
    for (int frame = 0; frame < 20 && wasActive; ++frame)
    {
        Run(0.1f);
        const float degrees = std::fabs(m_Gyro.GetYaw()) / kDegree;
        EXPECT_EQ(degrees > 0.1f, m_Gyro.IsActive()) << degrees;
        wasActive = m_Gyro.IsActive();
    }
    EXPECT_FALSE(wasActive);
}

TEST_F(GyroHandlerTest, AReturnTimeOfAMillisecondResetsAtOnce)
{
    Set(".ReturnTime", 0.001f);
    Run(0.5f);
    Yaw(0.2f);
    ASSERT_GT(m_Gyro.GetYaw(), 0.0f);
    EXPECT_FLOAT_EQ(0.0f, m_Gyro.Update());
    EXPECT_FLOAT_EQ(0.0f, m_Gyro.GetYaw());
}
