// How the village's camera control files its cameras and picks the next one.
#include "Drifthollow/Cameras/DrifthollowCameraControl.h"

#include <RandomGenerators.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace Drifthollow3D;

TXRCameraInfo Record(int group, float seconds)
{
    TXRCameraInfo info;
    info.group = group;
    info.cycleTime = seconds;
    return info;
}

// Sets the fade flag as the render thread's decision of a mixed change does.
class DecidedControl : public DrifthollowCameraControl
{
public:
    void DecideNoFade() { m_FadeThisCamera = false; }
    bool FadesThisCamera() const { return m_FadeThisCamera; }
};
}

TEST(CameraControlTest, GroupsWithoutCamerasGiveTheDefaultRecord)
{
    SharedRandom().seed(3);
    DrifthollowCameraControl control;
    control.AddCamera(Record(2, 12.0f));
    control.AddCamera(Record(5, 8.0f));
    ASSERT_EQ(4u, control.GetGroups().m_Items.size()) << "groups 3 and 4 exist, empty";
    int defaults = 0;
    for (int pick = 0; pick < 40; ++pick)
    {
        const TXRCameraInfo next = control.NextCamera();
        if (next.group == 1)
        {
            // The default record: shown 10 s, without a camera or a flight.
            EXPECT_FLOAT_EQ(10.0f, next.cycleTime);
            EXPECT_FLOAT_EQ(0.0f, next.speed);
            EXPECT_EQ(nullptr, next.camera);
            ++defaults;
        }
        else
        {
            EXPECT_TRUE(next.group == 2 || next.group == 5) << next.group;
        }
    }
    // Four groups picked by least use: about two of every four picks fall on an empty one.
    EXPECT_GE(defaults, 18);
    EXPECT_LE(defaults, 22);
}

TEST(CameraControlTest, EveryFifthPickIsAFireworkCameraOnlyWhileFireworksAreAllowed)
{
    for (const bool allowed : {true, false})
    {
        DrifthollowCameraControl control;
        control.SetFireworkCamerasAllowed(allowed);
        control.AddCamera(Record(1, 20.0f));
        control.AddCamera(Record(2, 12.0f));
        control.AddCamera(Record(3, 15.0f));
        for (int pick = 1; pick <= 15; ++pick)
        {
            const TXRCameraInfo next = control.NextCamera();
            const bool firework = allowed && pick % 5 == 0;
            EXPECT_EQ(firework, control.IsFireworkCamera()) << "pick " << pick;
            EXPECT_EQ(firework, next.group == 1) << "pick " << pick;
        }
    }
}

TEST(CameraControlTest, TheInitialGroupDecidesTheFirstPick)
{
    const struct
    {
        std::vector<int> groups;
        int initial;
        int first;
    } cases[] = {
        {{2, 3, 4, 5}, 0, 3}, {{2, 3, 4, 5}, 3, 3}, {{2, 3, 4, 5}, 4, 4}, {{2, 3, 4, 5}, 5, 5},
        // Beyond the highest group the count starts again at the first.
        {{2, 3, 4, 5}, 6, 2}, {{2}, 0, 2}, {{2}, 4, 2},
    };
    for (const auto& c : cases)
    {
        DrifthollowCameraControl control;
        for (int group : c.groups)
            control.AddCamera(Record(group, 10.0f));
        control.SetInitialCameraGroup(c.initial);
        EXPECT_EQ(c.first, control.NextCamera().group) << "initial " << c.initial;
    }
}

TEST(CameraControlTest, FadingEveryChangeTheNextCameraFadesThoughAMixedDecisionRacedTheType)
{
    const struct
    {
        int type;
        bool fades;
    } cases[] = {{0, true}, {1, false}, {2, false}};
    for (const auto& c : cases)
    {
        DecidedControl control;
        control.AddCamera(Record(2, 12.0f));
        control.SetTransitionType(c.type);
        control.Update();
        // The GUI thread's new type lands while the render thread decides a mixed change.
        control.DecideNoFade();
        control.SetCameraTime(12.0f);
        control.Update();
        EXPECT_EQ(2, control.GetSwitchCount());
        EXPECT_EQ(c.fades, control.FadesThisCamera()) << "type " << c.type;
    }
}
