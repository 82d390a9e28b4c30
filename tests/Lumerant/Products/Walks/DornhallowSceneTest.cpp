// The snowy evening lane on its kit under the harness: its lights, halos,
// candle flames and lanterns, the waterfall, splashes and sky, the rabbits
// and their projected shadows, the sounds and the camera changes.
#include "WalkScene.h"

#include "Walks/Dornhallow/Dornhallow.h"
#include "Walks/Dornhallow/DornhallowCameraControl.h"

#include "Common/Starry Sky/StarrySky.h"
#include "Common/Tuning/OncePerProcess.h"

#include <BASSSoundManager.h>
#include <UnitController.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace
{
Dornhallow& SceneOf(const SceneHarness& harness)
{
    return *static_cast<Dornhallow*>(harness.App());
}

Ogre::Pass* FirstPassOf(const Ogre::MaterialPtr& material)
{
    return material->getTechnique(0)->getPass(0);
}

Ogre::Pass* FirstPassOf(const Ogre::Entity* entity)
{
    return FirstPassOf(entity->getSubEntity(0)->getMaterial());
}

// The shadow colour is kept for the process: every test starts as a new process would.
class DornhallowSceneTest : public ::testing::Test
{
protected:
    void SetUp() override { ForgetValuesReadOncePerProcess(); }
    void TearDown() override { ForgetValuesReadOncePerProcess(); }

    static std::unique_ptr<SceneHarness> Load(Dornhallow* scene = new Dornhallow()) { return Lane().Load(scene); }

    // The kit with the folders the host adds.
    static WalkScene Lane()
    {
        WalkScene lane("DornhallowWallpaper");
        for (const char* folder : {"Base/Materials/Watermill", "Base/Materials/Glimmerholt", "Base/Effects",
                                   "Effects/StarrySky"})
            lane.options.folders.push_back(TestPaths::BinDir() + "/Resources/" + folder);
        return lane;
    }
};

// The lane with an empty material before it starts, one made after its
// files, and its meadow in the last render queue (the engine's groups
// end at 105, below the 255 a byte could hold).
class ProbedDornhallow : public Dornhallow
{
public:
    bool createScene() override
    {
        Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
        if (!materials.resourceExists("Dornhallow_test_empty", "General"))
            materials.create("Dornhallow_test_empty", "General");
        return Dornhallow::createScene();
    }

    bool LoadScene() override
    {
        Dornhallow::LoadScene();
        // Made anew: one left by an earlier scene was known at this scene's start.
        Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
        if (materials.resourceExists("Dornhallow_test_late", "General"))
            materials.remove("Dornhallow_test_late", "General");
        materials.create("Dornhallow_test_late", "General")->createTechnique()->createPass();
        sceneManager->getEntity("UnitSurface01")->setRenderQueueGroup(Ogre::RENDER_QUEUE_MAX);
        return true;
    }
};

// The lane with its camera turned to the first rabbit before every update:
// the shadow picture is drawn only while a camera sees the meadow it shades.
class RabbitWatchingDornhallow : public ProbedDornhallow
{
public:
    void UpdateScene(const Ogre::FrameEvent& event) override
    {
        const Ogre::Entity* rabbit = GetShadowCasters().front();
        m_CurrentCamera->getParentSceneNode()->lookAt(rabbit->getWorldBoundingBox(true).getCenter(),
                                                      Ogre::Node::TS_WORLD);
        ProbedDornhallow::UpdateScene(event);
    }
};

// The lane noting, for each window of a frame, whether the waterfall's depth
// pass then saw the camera from where it stood: before a further window the
// camera is lifted a step, so a waterfall left as the first window drew it is
// caught.
class WaterfallWatchingDornhallow : public Dornhallow
{
public:
    void UpdateScene(const Ogre::FrameEvent& event) override
    {
        FaceTheFall();
        Dornhallow::UpdateScene(event);
        ++updates;
        seenFromTheCamera += SeesTheCamera() ? 1 : 0;
    }
    void PreUpdateScene(const Ogre::FrameEvent& event) override
    {
        Ogre::SceneNode* node = m_CurrentCamera->getParentSceneNode();
        node->translate(Ogre::Vector3(0.0f, 1.0f, 0.0f));
        FaceTheFall();
        Dornhallow::PreUpdateScene(event);
        ++preUpdates;
        seenFromTheCamera += SeesTheCamera() ? 1 : 0;
        node->translate(Ogre::Vector3(0.0f, -1.0f, 0.0f));
    }

    int updates = 0;
    int preUpdates = 0;
    int seenFromTheCamera = 0;

private:
    // The waterfall draws its pictures only while a camera sees it.
    void FaceTheFall()
    {
        const Ogre::Entity* fall = GetWaterfall().GetWaterfallEntities().front();
        m_CurrentCamera->getParentSceneNode()->lookAt(fall->getWorldBoundingBox(true).getCenter(),
                                                      Ogre::Node::TS_WORLD);
    }
    bool SeesTheCamera() const
    {
        const Ogre::MaterialPtr depth = Ogre::MaterialManager::getSingleton().getByName("WaterfallDepth", "General");
        const Ogre::GpuProgramParametersSharedPtr parameters = FirstPassOf(depth)->getFragmentProgramParameters();
        const Ogre::GpuConstantDefinition* eye = parameters->_findNamedConstantDefinition("eyePosition");
        if (!eye)
            return false;
        const float* seen = parameters->getFloatPointer(eye->physicalIndex);
        return Ogre::Vector3(seen[0], seen[1], seen[2]).positionEquals(m_CurrentCamera->getDerivedPosition(), 1e-3f);
    }
};
}

TEST_F(DornhallowSceneTest, LightsGetTheirFlagsAndSharedParameters)
{
    auto harness = Load();
    ASSERT_TRUE(harness);
    Dornhallow& scene = SceneOf(*harness);
    Ogre::SceneManager* manager = scene.sceneManager;
    EXPECT_EQ(Dornhallow::kRabbitLights, manager->getLight("rabbit_key_2")->getLightMask());
    for (const char* light : {"Lamp", "Lamp_1", "Lamp_2", "Moon_01"})
        EXPECT_EQ(Dornhallow::kSceneLights, manager->getLight(light)->getLightMask()) << light;

    // Each light answers to the parameters of its base name only.
    const struct
    {
        const char* parameter;
        std::set<std::string> changed;
    } cases[] = {
        {"Light.Range", {"Lamp"}},
        {"Light.Lamp.Range", {"Lamp_1", "Lamp_2"}},
        {"Light.rabbit_key.Range", {"rabbit_key_2"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.parameter);
        scene.tuning.SetParameter(c.parameter, 123.0f);
        for (const char* light : {"Lamp", "Lamp_1", "Lamp_2", "rabbit_key_2", "Moon_01"})
            EXPECT_EQ(c.changed.count(light) > 0, manager->getLight(light)->getAttenuationRange() == 123.0f) << light;
        scene.tuning.SetParameter(c.parameter, 77.0f);
    }

    scene.tuning.SetParameter("Light.rabbit_key.Color.G", 0.25f);
    const Ogre::Light* key = manager->getLight("rabbit_key_2");
    EXPECT_FLOAT_EQ(0.25f, key->getDiffuseColour().g);
    EXPECT_FLOAT_EQ(0.25f, key->getSpecularColour().g);
    EXPECT_FLOAT_EQ(0.95f, key->getDiffuseColour().r) << "the other components keep the light's own";
    harness->Frame(2);
}

TEST_F(DornhallowSceneTest, FlamesFlickerOnTheirOwnAndOnlyWholeNameHalosFadeWithTheFog)
{
    const struct
    {
        const char* values;
    } cases[] = {{""}, {"Flames.FPS_From 30\nFlames.FPS_To 20\n"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(*c.values ? "bounds reversed" : "the kit's bounds");
        auto harness = Lane().Values({"Flames."}, c.values).Load(new Dornhallow());
        ASSERT_TRUE(harness);
        Ogre::SceneManager* manager = SceneOf(*harness).sceneManager;
        std::set<std::string> materials;
        for (const char* name : {"bb_Candle_flame01", "bb_Candle_flame02"})
        {
            SCOPED_TRACE(name);
            Ogre::Entity* flame = manager->getEntity(name);
            EXPECT_EQ(55, flame->getRenderQueueGroup());
            materials.insert(flame->getSubEntity(0)->getMaterialName());
            const Ogre::TextureUnitState* unit = FirstPassOf(flame)->getTextureUnitState(0);
            ASSERT_EQ(8u, unit->getNumFrames());
            const std::string first = unit->getFrameTextureName(0);
            const int start = first[first.size() - 5] - '0';
            EXPECT_GE(start, 0);
            EXPECT_LT(start, 8);
            const float rate = 8.0f / unit->getAnimationDuration();
            EXPECT_GE(rate, 20.0f);
            EXPECT_LE(rate, 30.0f);
        }
        EXPECT_EQ(2u, materials.size()) << "each flame its own material";

        const Ogre::Entity* halo = manager->getEntity("bb2_Halo01");
        EXPECT_EQ(51, halo->getRenderQueueGroup());
        const Ogre::Pass* pass = FirstPassOf(halo);
        EXPECT_FALSE(pass->getDepthWriteEnabled());
        EXPECT_EQ(Ogre::SBF_ONE, pass->getSourceBlendFactor());
        EXPECT_EQ(Ogre::SBF_ONE, pass->getDestBlendFactor());
        EXPECT_TRUE(pass->getFogOverride());
        EXPECT_EQ(Ogre::FOG_EXP, pass->getFogMode()) << "the kit's Fog.Mode 1";
        EXPECT_EQ(Ogre::ColourValue::Black, pass->getFogColour());
        EXPECT_NE(51, manager->getEntity("Xbb2_Halo01")->getRenderQueueGroup()) << "the whole name must match";
    }
}

TEST_F(DornhallowSceneTest, LanternsReflectAndTheirGlassIsBlendedOverTheLane)
{
    auto harness = Load();
    ASSERT_TRUE(harness);
    Dornhallow& scene = SceneOf(*harness);
    Ogre::SceneManager* manager = scene.sceneManager;
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    const Ogre::MaterialPtr metal = materials.getByName("Pole Bump_Lantern_01", Ogre::RGN_AUTODETECT);
    const Ogre::MaterialPtr glass = materials.getByName("Window_Glass_01", Ogre::RGN_AUTODETECT);
    ASSERT_TRUE(metal && glass);
    for (const Ogre::MaterialPtr& material : {metal, glass})
    {
        SCOPED_TRACE(material->getName());
        ASSERT_TRUE(FirstPassOf(material)->hasFragmentProgram()) << "a copy of the reflective template";
        const Ogre::GpuProgramParametersSharedPtr parameters = FirstPassOf(material)->getFragmentProgramParameters();
        ASSERT_TRUE(parameters->_findNamedConstantDefinition("fresnelParams"));
    }
    EXPECT_EQ(71, manager->getEntity("Lantern_glass01")->getRenderQueueGroup());
    EXPECT_EQ(49, manager->getEntity("Lantern_post01")->getRenderQueueGroup()) << "the metal keeps its queue";
    EXPECT_FALSE(FirstPassOf(glass)->getDepthWriteEnabled());
    EXPECT_EQ(Ogre::SBF_SOURCE_ALPHA, FirstPassOf(glass)->getSourceBlendFactor());
    EXPECT_EQ(Ogre::SBF_ONE, FirstPassOf(glass)->getDestBlendFactor());

    scene.tuning.SetParameter("Lamps.Metal.FresnelPow", 5.5f);
    const Ogre::GpuConstantDefinition* fresnel =
        FirstPassOf(metal)->getFragmentProgramParameters()->_findNamedConstantDefinition("fresnelParams");
    EXPECT_FLOAT_EQ(5.5f, FirstPassOf(metal)->getFragmentProgramParameters()->getFloatPointer(fresnel->physicalIndex)[0]);
    harness->Frame(2);
}

TEST_F(DornhallowSceneTest, TheCottageWindowsGlowWarmAndAreNoLanternGlass)
{
    auto harness = Load();
    ASSERT_TRUE(harness);
    Ogre::Entity* windows = SceneOf(*harness).sceneManager->getEntity("Cottage01_windows");
    EXPECT_NE(71, windows->getRenderQueueGroup());
    harness->Frame(30);
    const auto drawn = PixelsDrawnBy(*harness, windows);
    ASSERT_GT(drawn.size(), 10u) << "the windows are in sight";
    const auto warm = std::count_if(drawn.begin(), drawn.end(), [](const std::array<int, 3>& c) { return c[0] > c[2] + 40; });
    EXPECT_GT(warm, static_cast<long>(drawn.size() * 3 / 4)) << warm << " of " << drawn.size();
}

TEST_F(DornhallowSceneTest, WaterSplashesFromTheGroupsWithoutGapsAndTheWaterfallSeesTheRock)
{
    auto harness = Load();
    ASSERT_TRUE(harness);
    Dornhallow& scene = SceneOf(*harness);
    Ogre::SceneManager* manager = scene.sceneManager;
    const auto& systems = scene.GetWaterParticles().GetSystems();
    ASSERT_EQ(2u, systems.size()) << "groups 1 and 2; group 4 follows a gap";
    EXPECT_EQ(2u, systems[0]->emitter.GetPath().points.size());
    EXPECT_TRUE(systems[1]->emitter.GetPath().points.empty()) << "its first point lacks its second direction";
    for (const char* parameter : {"WaterParticles.01.Gravity", "WaterParticles.02.Gravity"})
        EXPECT_TRUE(scene.tuning.HasParameter(parameter)) << parameter;
    EXPECT_FALSE(scene.tuning.HasParameter("WaterParticles.04.Gravity"));

    const std::vector<Ogre::Entity*>& seen = scene.GetWaterfall().refractionObjects;
    for (const char* name : {"Underwater_rock01", "Pool_stone01", "Pool_stone02"})
        EXPECT_NE(seen.end(), std::find(seen.begin(), seen.end(), manager->getEntity(name))) << name;
    EXPECT_FALSE(manager->getEntity("Underwater_rock01")->getVisible()) << "seen only through the water";
    EXPECT_TRUE(manager->getEntity("Pool_stone01")->getVisible()) << "a listed stone stays in the open too";
    // The water pours off the wall's lip and falls in an arc to the pool, not down a flat panel.
    const Ogre::AxisAlignedBox fall = manager->getEntity("Waterfall_01")->getWorldBoundingBox(true);
    EXPECT_GT(fall.getSize().y, 150.0f);
    harness->Frame(3);
}

TEST_F(DornhallowSceneTest, TheWaterfallUpdatesOncePerWindow)
{
    WalkScene lane = Lane();
    lane.options.windows = 2;
    auto* scene = new WaterfallWatchingDornhallow();
    auto harness = lane.Load(scene);
    ASSERT_TRUE(harness);
    ASSERT_NE(nullptr, scene->GetCurrentCamera()->getParentSceneNode());
    harness->Frame(1);
    const int updates = scene->updates;
    const int preUpdates = scene->preUpdates;
    const int seen = scene->seenFromTheCamera;
    harness->Frame(4);
    EXPECT_EQ(4, scene->updates - updates) << "the first window's";
    EXPECT_EQ(4, scene->preUpdates - preUpdates) << "the second window's";
    EXPECT_EQ(8, scene->seenFromTheCamera - seen) << "each window's waterfall drawn from its own camera";
}

TEST_F(DornhallowSceneTest, TheSkyKeepsItsStarsWhereTheyWereSetUp)
{
    auto harness = Load();
    ASSERT_TRUE(harness);
    Dornhallow& scene = SceneOf(*harness);
    const CStarrySky* sky = scene.GetStarrySky();
    ASSERT_NE(nullptr, sky);
    ASSERT_FALSE(sky->GetStarEntities().empty());
    const Ogre::Quaternion before = sky->GetSkyNode()->_getDerivedOrientation();
    scene.tuning.SetParameter("StarrySky.SpeedUpFactor", 5000.0f);
    harness->Frame(10);
    EXPECT_TRUE(before.equals(sky->GetSkyNode()->_getDerivedOrientation(), Ogre::Radian(1e-6f)));
    scene.tuning.SetParameter("StarrySky.SpeedUpFactor", 0.0f);
}

TEST_F(DornhallowSceneTest, RabbitsWearTheirOwnLightAndCastSoftShadowsOnTheMeadow)
{
    auto harness = Load(new RabbitWatchingDornhallow());
    ASSERT_TRUE(harness);
    Dornhallow& scene = SceneOf(*harness);
    Ogre::SceneManager* manager = scene.sceneManager;

    const Ogre::Pass* skinned = FirstPassOf(manager->getEntity("Rabbit_01"));
    EXPECT_EQ(Dornhallow::kRabbitLights, skinned->getLightMask());
    EXPECT_EQ("Dornhallow/SkinBumpFragmentProgram", skinned->getFragmentProgramName());
    const Ogre::Pass* still = FirstPassOf(manager->getEntity("Rabbit_02"));
    EXPECT_NE(Dornhallow::kRabbitLights, still->getLightMask()) << "no skeleton: its own material and mask";
    EXPECT_NE("Dornhallow/SkinBumpFragmentProgram", still->getFragmentProgramName());

    // Both receivers get a twin: the meadow its own from the pack, in the first queue after the last.
    const Ogre::Entity* meadowTwin = manager->getEntity("UnitSurface01_shadow");
    EXPECT_EQ(0, meadowTwin->getRenderQueueGroup());
    EXPECT_EQ("ProjShadowSolid", meadowTwin->getSubEntity(0)->getMaterialName());
    EXPECT_TRUE(meadowTwin->getVisible());
    EXPECT_EQ(50, manager->getEntity("Ground01_shadow")->getRenderQueueGroup());

    ProjectedShadowPass* shadows = scene.GetShadowPass();
    ASSERT_NE(nullptr, shadows);
    ASSERT_TRUE(shadows->IsActive());
    harness->Frame(2);
    size_t width = 0;
    std::vector<int> red = RedOf(shadows->GetTexture(), width);
    EXPECT_NEAR(128, red.front(), 2) << "a corner keeps the clear grey";
    EXPECT_LT(*std::min_element(red.begin(), red.end()), 90) << "darker under the rabbits";

    // The colour was read once: a later value changes nothing.
    const Ogre::ColourValue colour = shadows->CasterColour();
    scene.tuning.SetParameter("Shadow.Color.R", 1.0f);
    harness->Frame(1);
    EXPECT_EQ(colour, shadows->CasterColour());

    for (Ogre::Entity* rabbit : scene.GetShadowCasters())
        rabbit->setVisible(false);
    harness->Frame(1);
    red = RedOf(shadows->GetTexture(), width);
    EXPECT_GE(*std::min_element(red.begin(), red.end()), 126) << "hidden rabbits cast nothing";
}

TEST_F(DornhallowSceneTest, OnlyMaterialsKnownAtTheStartLoseTheirLighting)
{
    auto harness = Load(new ProbedDornhallow());
    ASSERT_TRUE(harness) << "a material without a pass is passed over";
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (const char* early : {"DiffuseSkin", "Diffuse-Lightmap", "Watermill/WaterParticle"})
        EXPECT_FALSE(FirstPassOf(materials.getByName(early, Ogre::RGN_AUTODETECT))->getLightingEnabled()) << early;
    EXPECT_TRUE(FirstPassOf(materials.getByName("Dornhallow_test_late", "General"))->getLightingEnabled());
    EXPECT_TRUE(materials.getDefaultSettings()->getTechnique(0)->getPass(0)->getLightingEnabled())
        << "the engine's settings for new materials keep their lighting";
}

TEST_F(DornhallowSceneTest, CameraChangesReachTheRabbitsAndTheWaterIsHeardWhereItFlows)
{
    auto harness = Load();
    ASSERT_TRUE(harness);
    Dornhallow& scene = SceneOf(*harness);
    ASSERT_NE(nullptr, dynamic_cast<DornhallowCameraControl*>(scene.GetCameraControl()));
    const UnitController* units = scene.GetUnitController();
    ASSERT_NE(nullptr, units);
    const double changes = ScriptNumber(*units, "CameraChanges");
    EXPECT_FALSE(scene.SetCurrentCamera(nullptr));
    EXPECT_FALSE(scene.SetCurrentCamera(scene.GetCurrentCamera())) << "the camera already shown";
    EXPECT_EQ(changes, ScriptNumber(*units, "CameraChanges"));
    ASSERT_TRUE(scene.SetCurrentCamera(scene.sceneManager->getCamera("Camera02_s_01")));
    EXPECT_EQ(changes + 1, ScriptNumber(*units, "CameraChanges"));

    ASSERT_NE(nullptr, scene.soundManager);
    EXPECT_NE(nullptr, scene.music);
    for (const char* sound : {"ambient", "waterfall", "river"})
    {
        OgreBASS::CSound* made = scene.soundManager->GetSound(sound);
        ASSERT_NE(nullptr, made) << sound;
        EXPECT_NE(scene.sounds.end(), std::find(scene.sounds.begin(), scene.sounds.end(), made)) << sound;
    }
    harness->Frame(3);
}

TEST_F(DornhallowSceneTest, AKitsListsAreReadForgivingly)
{
    // The receivers' list spelled in other letter case, a bad pattern among the waterfall's objects.
    const std::string folder = TestPaths::MakeTempDir("dornhallow-lists");
    std::filesystem::copy(SceneKits::FolderOf("DornhallowWallpaper"), folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(folder + "/shadowed.txt", folder + "/Shadowed.TXT");
    TestPaths::WriteTextFile(folder + "/UnderwaterObjects.txt", "Pool_stone01\n(bad\nPool_stone02\n");
    WalkScene lane = Lane();
    EnterTestWorkingFolder();
    lane.options.AddContentFolder(folder);
    SceneHarness harness(new Dornhallow(), lane.options);
    ASSERT_TRUE(harness.Load());
    Dornhallow& scene = SceneOf(harness);
    EXPECT_TRUE(harness.Log().Contains("UnderwaterObjects.txt:2: not a valid expression, skipped: \"(bad\""));
    const std::vector<Ogre::Entity*>& seen = scene.GetWaterfall().refractionObjects;
    for (const char* name : {"Pool_stone01", "Pool_stone02"})
        EXPECT_NE(seen.end(), std::find(seen.begin(), seen.end(), scene.sceneManager->getEntity(name))) << name;
    EXPECT_TRUE(scene.sceneManager->hasEntity("Ground01_shadow")) << "the list found in other letter case";
    harness.Frame(2);
}
