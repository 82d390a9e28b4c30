#include "SystemsScene.h"

#include "Town/Camera/TownCameraControl.h"

#include <NodeObject.h>

#include <OgreCamera.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Town3D::TownCameraControl;

namespace
{
// The square's three flying cameras, shown 10 s each, in one group.
class TownCameraControlTest : public ::testing::Test
{
protected:
    void AddCameras(CCameraControl& control)
    {
        for (int i = 1; i <= 3; ++i)
        {
            TCameraInfo info;
            info.camera = m_Scene.Manager()->getCamera("TownCamera_0" + std::to_string(i));
            info.nodeObject = ObjectManager::getSingleton().GetNodeObject(info.camera->getParentSceneNode());
            info.cycleTime = 10.0f;
            info.group = 1;
            control.AddCamera(info);
        }
    }

    // Both controls on the same cameras with the same transition.
    void Compare(TownCameraControl& town, CCameraControl& plain, int transitionType)
    {
        AddCameras(town);
        AddCameras(plain);
        town.SetTransitionType(transitionType);
        plain.SetTransitionType(transitionType);
    }

    std::string NameOf(const Ogre::Camera* camera) const { return camera ? camera->getName() : "none"; }

    SystemsScene m_Scene;
};
}

TEST_F(TownCameraControlTest, CycledShotsWalkTheListAndKnowTheNextCamera)
{
    TownCameraControl control;
    AddCameras(control);
    std::vector<std::string> shown;
    std::vector<std::string> next;
    for (int shot = 0; shot < 4; ++shot)
    {
        shown.push_back(NameOf(control.UpdateCycled()));
        next.push_back(NameOf(control.GetNextCamera()->camera));
        // Within the shot the camera stays.
        m_Scene.Frame(5.0);
        EXPECT_EQ(NameOf(control.UpdateCycled()), shown.back());
        m_Scene.Frame(5.0);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"TownCamera_01", "TownCamera_02", "TownCamera_03", "TownCamera_01"}));
    EXPECT_EQ(next, (std::vector<std::string>{"TownCamera_02", "TownCamera_03", "TownCamera_01", "TownCamera_02"}));
}

TEST_F(TownCameraControlTest, EachCameraIsPickedAShotAhead)
{
    TownCameraControl control;
    AddCameras(control);
    const auto uses = [&control]() {
        int total = 0;
        for (const auto& camera : control.GetCameras())
            total += camera->useCount;
        return total;
    };
    const std::shared_ptr<TCameraInfo> first = control.SelectNextCamera();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(control.GetNextCamera(), nullptr);
    EXPECT_EQ(uses(), 2);
    const std::shared_ptr<TCameraInfo> announced = control.GetNextCamera();
    EXPECT_EQ(control.SelectNextCamera(), announced);
    EXPECT_EQ(uses(), 3);

    // Update shows the announced camera at the switch.
    m_Scene.Frame(1.0);
    const std::shared_ptr<TCameraInfo> coming = control.GetNextCamera();
    EXPECT_EQ(control.Update(), coming->camera);
}

TEST_F(TownCameraControlTest, MixedTransitionsCutAfterTheOpeningFade)
{
    TownCameraControl town;
    CCameraControl plain;
    Compare(town, plain, CCameraControl::Mixed);
    for (int frame = 0; frame < 30 * 25; ++frame)
    {
        town.Update();
        plain.Update();
        const float seconds = static_cast<float>(frame) / 30.0f;
        const float fade = town.GetTransitionFade();
        const float base = plain.GetTransitionFade();
        if (seconds < town.GetFadeTime())
            ASSERT_FLOAT_EQ(fade, base) << seconds;
        else
            ASSERT_EQ(fade, 1.0f) << seconds;
        m_Scene.Frame();
    }
}

TEST_F(TownCameraControlTest, FadeThroughBlackFadesAsThePlainControl)
{
    TownCameraControl town;
    CCameraControl plain;
    Compare(town, plain, CCameraControl::FadeEveryChange);
    float darkest = 1.0f;
    for (int frame = 0; frame < 30 * 25; ++frame)
    {
        town.Update();
        plain.Update();
        const float fade = town.GetTransitionFade();
        ASSERT_FLOAT_EQ(fade, plain.GetTransitionFade()) << frame;
        if (frame > 30 * 5)
            darkest = std::min(darkest, fade);
        m_Scene.Frame();
    }
    // The switch at 10 s went through black.
    EXPECT_LT(darkest, 0.05f);
}
