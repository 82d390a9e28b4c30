// The globe's frame rate: in power saving it follows the rotation speed
// setting; otherwise the table's rates without the minimum's floor.
#include "Orbelline/Navigation/OrbellineSpeedControl.h"

#include <EngineException.h>
#include <TuningControl.h>

#include <OgreException.h>

#include <gtest/gtest.h>

namespace
{
// Puts the speed control at table entries as its per-frame update would.
class SteeredSpeedControl : public Orbelline3D::OrbellineSpeedControl
{
public:
    using OrbellineSpeedControl::OrbellineSpeedControl;

    int RateAt(int mode, size_t current, size_t target, float rotation)
    {
        PowerLevel = mode;
        CurrentLimit = current;
        TargetLimit = target;
        rotationValue = rotation;
        return GetFrameRate();
    }
};
}

// Defaults: FPS 30, 20, 20, 0; minimum 0.
TEST(OrbellineSpeedControlTest, PowerSavingFollowsTheRotationSpeed)
{
    TuningControl tuning;
    SteeredSpeedControl control(tuning);
    EXPECT_FLOAT_EQ(0.675f, control.rotationValue.load()) << "until a host writes it";
    const struct
    {
        int mode;
        size_t i, j;
        float rotation;
        int rate;
        const char* what;
    } cases[] = {
        {1, 2, 2, 0.675f, 20, "the default rotation: entry i"},
        {1, 2, 2, 1.2f, 20, "fastest: entry i - 1, also 20"},
        {1, 2, 2, 0.15f, 0, "slowest: the minimum"},
        {1, 2, 2, 0.1f, 0, "below the slowest"},
        {1, 2, 2, 0.4125f, 9, "(1 - 0.50000006) x 20 truncates to 9"},
        {1, 2, 1, 0.3f, 20, "slower while moving to another entry: max(FPS(i), FPS(j))"},
        {1, 0, 0, 0.15f, 30, "entry 0 has no faster one"},
        {0, 3, 3, 1.2f, 0, "normal mode: no blending and no floor"},
        {0, 3, 0, 0.675f, 30, "max(FPS(i), FPS(j))"},
        {2, 0, 0, 1.2f, 0, "the lowest mode"},
        {-1, 3, 3, 0.675f, 30, "mode -1: entry 0"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.rate, control.RateAt(test.mode, test.i, test.j, test.rotation)) << test.what;

    control.PowerLimitEnabled = 0;
    EXPECT_EQ(30, control.RateAt(1, 2, 2, 0.15f)) << "disabled: entry 0";
}

TEST(OrbellineSpeedControlTest, AFasterPreviousEntryPullsTheRateUp)
{
    TuningControl tuning;
    SteeredSpeedControl control(tuning);
    tuning.SetParameter("SpeedLimits.1.FPS", 30.0f);
    tuning.SetParameter("SpeedLimits.MinFPS", 10.0f);
    EXPECT_EQ(30, control.RateAt(1, 2, 2, 1.2f));
    EXPECT_EQ(25, control.RateAt(1, 2, 2, 0.9375f)) << "half way";
    EXPECT_EQ(10, control.RateAt(1, 2, 2, 0.15f)) << "slowest: the minimum";
}

TEST(OrbellineSpeedControlTest, IsTheOneSpeedControl)
{
    TuningControl tuning;
    Orbelline3D::OrbellineSpeedControl control(tuning);
    EXPECT_EQ(&control, SpeedControl::getSingletonPtr());
    try
    {
        Orbelline3D::OrbellineSpeedControl second(tuning);
        FAIL() << "a second speed control was made";
    }
    catch (const Ogre::Exception& e)
    {
        EXPECT_EQ(ENGINE_ERR_RT_ASSERTION_FAILED, GetEngineErrorCode(e));
    }
    EXPECT_EQ(&control, SpeedControl::getSingletonPtr());
}
