#include "../FrameworkScene.h"
#include <SkyClock.h>

#include <Common/Starry Sky/StarrySky.h>

#include <StarCatalogueWriter.h>
#include <StarTextureWriter.h>
#include <StarrySkySceneWriter.h>

#include <OgreEntity.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A family scene that puts the starry sky with the moon around its camera.
class SkyFamilyScene : public FrameworkScene
{
public:
    SkyFamilyScene()
    {
        beforeLoad = [this] {
            CSceneLoader loader;
            loader.Load("StarrySkyTest.SSS", sceneManager);
        };
    }
    bool InitScene() override
    {
        const bool initialised = FrameworkScene::InitScene();
        sky = std::make_unique<CStarrySky>(sceneManager, &tuning, true);
        sky->Init();
        return initialised;
    }
    void UpdateScene(const Ogre::FrameEvent& event) override
    {
        FrameworkScene::UpdateScene(event);
        sky->Update(event.timeSinceLastFrame, camera);
    }

    std::unique_ptr<CStarrySky> sky;
};
}

// Under the host's frame loop the sky follows the camera, places the moon and
// runs its clock on engine time at the tuned speed-up.
TEST(StarrySkyFamilySceneTest, TheSkyRunsInAFamilyScene)
{
    EnterTestWorkingFolder();
    const std::string folder = TestPaths::MakeTempDir("StarrySkyFamily");
    ASSERT_TRUE(StarTextureWriter::Write(folder + "/Star01.dds"));
    ASSERT_TRUE(StarCatalogueWriter::Write(folder + "/stars.bin", StarCatalogueWriter::SpreadStars(500, 0.0f, 6.0f)));
    ASSERT_TRUE(StarrySkySceneWriter::Write(folder + "/StarrySkyTest.SSS"));
    SceneHarnessOptions options = FrameworkOptions();
    options.folders.push_back(folder);
    options.folders.push_back(TestPaths::SourceDir() + "/resources/Effects/StarrySky");
    // The sky reads the harness's fixed date; one sky day per engine second.
    SkyClock clock(options.date);
    GetAstronomicalTime().timerFactor = 1.0f;

    auto* scene = new SkyFamilyScene();
    SceneHarness harness(scene, options);
    ASSERT_TRUE(harness.Load());
    const double start = GetAstronomicalTime().GetJulianDate();
    harness.Frame(30);

    EXPECT_NEAR(start + 30 * options.step, GetAstronomicalTime().GetJulianDate(), 1e-3);
    CStarrySky& sky = *scene->sky;
    EXPECT_EQ(scene->camera->getDerivedPosition(), sky.GetSkyNode()->getPosition());
    EXPECT_EQ(1u, sky.GetStarEntities().size());
    EXPECT_EQ(3u, sky.GetSpaceEntities().size());
    const CMoon& moon = sky.GetSunObject().Moon();
    ASSERT_NE(nullptr, moon.node);
    EXPECT_NEAR(300000000.0f, moon.node->getPosition().length(), 1000.0f);
    EXPECT_TRUE(harness.Log().LinesStartingWith("Moon error").empty());
    EXPECT_TRUE(harness.Log().LinesStartingWith("StarrySky error").empty());

    // A scene that draws its sky in another render-queue group: the stars
    // there, the space spheres one group before, also after a rebuild.
    sky.SetRenderQueueGroup(40);
    const std::string before = sky.GetStarEntities()[0]->getName();
    scene->tuning.SetParameter("StarrySky.Stars.OrbellineMode.MinVisibleMagnitude", 5.0f);
    harness.Frame();
    ASSERT_EQ(1u, sky.GetStarEntities().size());
    EXPECT_NE(before, sky.GetStarEntities()[0]->getName()) << "rebuilt";
    EXPECT_EQ(40, sky.GetStarEntities()[0]->getRenderQueueGroup());
    for (Ogre::Entity* space : sky.GetSpaceEntities())
        EXPECT_EQ(39, space->getRenderQueueGroup()) << space->getName();
}
