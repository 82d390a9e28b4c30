#include "../FrameworkScene.h"

#include <Common/Effects/Fireflies/CFireflies.h>
#include <Common/Effects/Snowfall/Snowfall.h>

#include <OgreFrameListener.h>

#include <gtest/gtest.h>

namespace
{
// A family scene that mixes in falling snow and a box of fireflies ahead of the camera.
class WinterScene : public FrameworkScene, public Snowfall
{
public:
    bool InitScene() override
    {
        FrameworkScene::InitScene();
        InitSnowfall(sceneManager, &tuning, GetCurrentCamera());
        fireflies.sceneManager = sceneManager;
        fireflies.AddToTuningControl(&tuning, "Fireflies");
        fireflies.AddArea(Ogre::Vector3(0.0f, 1500.0f, 0.0f), Ogre::Vector3(1500.0f, 200.0f, 800.0f));
        return true;
    }
    void UpdateScene(const Ogre::FrameEvent& event) override
    {
        FrameworkScene::UpdateScene(event);
        UpdateSnowfall(GetCurrentCamera(), event.timeSinceLastFrame);
        fireflies.Update(GetCurrentCamera());
    }
    ~WinterScene() override { CFireflies::LastCamera() = nullptr; }

    CFireflies fireflies;
};

const char* const kWinterValues = "Snowfall.WindowWidth 3000\n"
                                  "Snowfall.TopLevel 600\n"
                                  "Snowfall.BottomLevel -600\n"
                                  "Snowfall.NumParticlePerSecond 4000\n"
                                  "Snowfall.ParticleStartSizeFrom 20\n"
                                  "Snowfall.ParticleStartSizeTo 40\n"
                                  "Snowfall.ParticleStartTransparenceTime 0.1\n"
                                  "Snowfall.Obstacle.MaxCorner.z -1000\n"
                                  "Fireflies.NumFirefliesMin 80\n"
                                  "Fireflies.NumFirefliesMax 80\n";

// The pixels of a scene's last frame after a second.
std::vector<uint8_t> SecondFrame(FrameworkScene* scene)
{
    SceneHarnessOptions options = FrameworkOptions(kWinterValues);
    SceneHarness harness(scene, options);
    EXPECT_TRUE(harness.Load());
    harness.Frame(30);
    return harness.Pixels();
}

TEST(EffectsInSceneTest, SnowAndFirefliesShowInAFamilyScene)
{
    EnterTestWorkingFolder();
    const std::vector<uint8_t> plain = SecondFrame(new FrameworkScene());
    auto* winter = new WinterScene();
    const std::vector<uint8_t> snowy = SecondFrame(winter);
    ASSERT_EQ(plain.size(), snowy.size());
    int changed = 0;
    for (size_t i = 0; i < plain.size(); i += 4)
        changed += std::abs(int(plain[i]) - int(snowy[i])) + std::abs(int(plain[i + 1]) - int(snowy[i + 1])) > 40;
    EXPECT_GT(changed, 200);
}
}
