// The Primrell stream on its kit under the harness: its material steps, the
// waterfall and what it sees through the water, the units and the birds'
// perches, and the water sounds that follow their nodes.
#include "WalkScene.h"

#include "Walks/Primrell/Primrell.h"

#include "Common/Tuning/OncePerProcess.h"

#include <BatchesSentBy.h>
#include <OgreBASSSound.h>
#include <CUnit.h>
#include <UnitController.h>
#include <UnitManager.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreViewport.h>

#include <gtest/gtest.h>

#include <lua.hpp>

#include <functional>

namespace
{
// How near the camera must come (the kit's values).
constexpr float kTakeoffDistance = 1500.0f;

Primrell& PrimrellSceneOf(const SceneHarness& harness)
{
    return *static_cast<Primrell*>(harness.App());
}

Ogre::SceneManager* ManagerOf(const SceneHarness& harness)
{
    return harness.App()->sceneManager;
}

// The valley with its waterfall open to the test.
class WaterfallPrimrell : public Primrell
{
public:
    Waterfall& Fall() { return m_waterfall; }
};

// The take-off distance is kept for the process: every test starts as a new process would.
class PrimrellSceneTest : public ::testing::Test
{
protected:
    void SetUp() override { ForgetValuesReadOncePerProcess(); }
    void TearDown() override { ForgetValuesReadOncePerProcess(); }
};

// "Occupied" of entry i (from 1) of the script's perch table.
bool PerchOccupied(const UnitController& units, int i)
{
    lua_State* L = units.GetLuaState();
    lua_getglobal(L, "BirdLinkDummys");
    lua_rawgeti(L, -1, i);
    lua_getfield(L, -1, "Occupied");
    const bool occupied = lua_toboolean(L, -1) != 0;
    lua_pop(L, 3);
    return occupied;
}

void SetPerchOccupied(const UnitController& units, int i, bool occupied)
{
    lua_State* L = units.GetLuaState();
    lua_getglobal(L, "BirdLinkDummys");
    lua_rawgeti(L, -1, i);
    lua_pushboolean(L, occupied);
    lua_setfield(L, -2, "Occupied");
    lua_pop(L, 2);
}

// Puts the kit's perches where the camera sees them near (half the take-off
// distance away) or far (three times it): the framework steers the camera,
// which has its place from the first frame on.
void PlacePerches(const SceneHarness& harness, bool nearCamera)
{
    const Ogre::Vector3 camera = PrimrellSceneOf(harness).GetCurrentCamera()->getDerivedPosition();
    const float away = (nearCamera ? 0.5f : 3.0f) * kTakeoffDistance;
    float side = 0.0f;
    for (const auto& perch : PrimrellSceneOf(harness).GetBirdPerches().Perches())
    {
        perch.node->_setDerivedPosition(camera + Ogre::Vector3(side, away, 0.0f));
        side += 50.0f;
    }
}

OgreBASS::CSound* SoundNamed(Primrell& scene, const std::string& name)
{
    for (OgreBASS::CSound* sound : scene.sounds)
    {
        if (sound && sound->GetName() == name)
            return sound;
    }
    return nullptr;
}

// The stream whose pack has lost a water sound's dummy.
class PrimrellWithoutRiverDummy : public Primrell
{
public:
    bool LoadScene() override
    {
        Primrell::LoadScene();
        sceneManager->destroySceneNode("Dummy_sound_river02");
        return true;
    }
};

// Counts the frame hooks the framework runs.
class CountingPrimrell : public Primrell
{
public:
    void UpdateScene(const Ogre::FrameEvent& event) override
    {
        ++updates;
        Primrell::UpdateScene(event);
    }
    void PreUpdateScene(const Ogre::FrameEvent& event) override
    {
        ++preUpdates;
        Primrell::PreUpdateScene(event);
    }
    int updates = 0;
    int preUpdates = 0;
};

const Ogre::Pass* PrimrellFirstPassOf(const std::string& material)
{
    return Ogre::MaterialManager::getSingleton()
        .getByName(material, Ogre::RGN_AUTODETECT)
        ->getTechnique(0)
        ->getPass(0);
}

bool DrawsOpaque(const Ogre::Pass* pass)
{
    return pass->getSourceBlendFactor() == Ogre::SBF_ONE && pass->getDestBlendFactor() == Ogre::SBF_ZERO;
}
}

TEST_F(PrimrellSceneTest, SprucesAndBackgroundsDrawOpaqueAndTheWaterfallSeesTheListedStone)
{
    auto harness = WalkScene("PrimrellWallpaper").Load(new Primrell());
    ASSERT_TRUE(harness);
    EXPECT_TRUE(DrawsOpaque(PrimrellFirstPassOf("Background_sky"))) << "it did not blend and stays opaque";
    EXPECT_TRUE(DrawsOpaque(PrimrellFirstPassOf("Spruce_needles 01"))) << "the spruces blended by alpha";
    EXPECT_FALSE(DrawsOpaque(PrimrellFirstPassOf("XSpruce 01"))) << "\"Spruce\" counts only at the start";
    EXPECT_FALSE(ManagerOf(*harness)->getEntity("Sphere_underwater01")->getVisible());

    const Waterfall& waterfall = PrimrellSceneOf(*harness).GetWaterfall();
    ASSERT_EQ(1u, waterfall.GetWaterfallEntities().size());
    EXPECT_EQ("Waterfall01", waterfall.GetWaterfallEntities()[0]->getName());
    ASSERT_EQ(1u, waterfall.GetFoamEntities().size());
    EXPECT_EQ("WaterfallFoam01", waterfall.GetFoamEntities()[0]->getName());
    ASSERT_EQ(1u, waterfall.refractionObjects.size());
    EXPECT_EQ("Stone_underwater01", waterfall.refractionObjects[0]->getName());
    harness->Frame(3);
}

TEST_F(PrimrellSceneTest, TheSkyBackdropFillsTheWholeViewAboveTheHills)
{
    auto harness = WalkScene("PrimrellWallpaper").Load(new Primrell());
    ASSERT_TRUE(harness);
    // Without the sky box, whatever the backdrop leaves open shows the viewport's background.
    ManagerOf(*harness)->getEntity("Skybox01")->setVisible(false);
    harness->Frame(30);
    Ogre::Camera* camera = PrimrellSceneOf(*harness).GetCurrentCamera();
    const Ogre::ColourValue background = camera->getViewport()->getBackgroundColour();
    const uint32_t open = static_cast<uint32_t>(background.r * 255.0f + 0.5f) << 16 |
                          static_cast<uint32_t>(background.g * 255.0f + 0.5f) << 8 |
                          static_cast<uint32_t>(background.b * 255.0f + 0.5f);
    const unsigned right = harness->Width() - 2;
    // The sky's row halfway between the top of the view and the backdrop's middle.
    const unsigned middle = ScreenPixel(*harness, camera,
                                        ManagerOf(*harness)->getEntity("Background01")->getWorldBoundingBox(true).getCenter())
                                .second /
                            2;
    const std::pair<unsigned, unsigned> corners[] = {{1, 1}, {harness->Width() / 2, 1}, {right, 1}, {1, middle}, {right, middle}};
    for (const auto& [x, y] : corners)
        EXPECT_NE(open, harness->PixelAt(x, y)) << "the backdrop leaves the view open at " << x << ", " << y;
}

TEST_F(PrimrellSceneTest, TheUnderwaterListIsPatternsAndABadOneIsLoggedAndSkipped)
{
    const struct
    {
        const char* text;
        size_t objects;
        bool logged;
    } cases[] = {{"", 0, false}, {"Stone_under(\nStone_underwater01\n", 1, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const std::string folder = TestPaths::MakeTempDir("primrell-underwater");
        TestPaths::WriteTextFile(folder + "/Underwater.txt", c.text);
        WalkScene walk("PrimrellWallpaper");
        walk.options.folders.push_back(folder);
        auto harness = walk.Load(new Primrell());
        ASSERT_TRUE(harness);
        EXPECT_EQ(c.objects, PrimrellSceneOf(*harness).GetWaterfall().refractionObjects.size());
        EXPECT_EQ(c.logged, harness->Log().Contains("Underwater.txt:1:"));
    }
}

TEST_F(PrimrellSceneTest, WithTheUnitsOffNothingMovesButTheWaterfallUpdatesForEveryWindow)
{
    for (const char* option : {"True", "False"})
    {
        SCOPED_TRACE(option);
        const bool units = std::string(option) != "False";
        WalkScene walk("PrimrellWallpaper");
        walk.Option("EnableUnits", option);
        walk.options.windows = 2;
        auto* counting = new CountingPrimrell();
        auto harness = walk.Load(counting);
        ASSERT_TRUE(harness);
        Ogre::SceneManager* manager = ManagerOf(*harness);
        EXPECT_EQ(units, counting->GetUnitController() != nullptr);
        EXPECT_EQ(units, counting->AreUnitsEnabled());
        for (const std::string& animal : {"Snegir_big01", "Snegir_big02", "Squirrel01", "Deer01"})
            EXPECT_EQ(units, manager->getEntity(animal)->getVisible()) << animal;
        EXPECT_EQ(units ? 2u : 0u, counting->GetBirdPerches().Perches().size());
        EXPECT_EQ(units ? 60 : manager->getEntity("Snegir_big01")->getRenderQueueGroup(),
                  manager->getEntity("Snegir_big_wings01")->getRenderQueueGroup());

        // The camera takes its place in the first frame.
        harness->Frame(1);
        PlacePerches(*harness, true);
        const int updates = counting->updates;
        const int preUpdates = counting->preUpdates;
        harness->Frame(4);
        EXPECT_EQ(4, counting->updates - updates) << "the first window's full update";
        EXPECT_EQ(4, counting->preUpdates - preUpdates) << "the second window's";
        if (units)
            EXPECT_TRUE(counting->GetBirdPerches().Perches()[0].occupiedSet);
    }
}

TEST_F(PrimrellSceneTest, TheSceneHoldsOnlyThePerchesItTookWhileTheCameraIsNear)
{
    auto harness = WalkScene("PrimrellWallpaper").Load(new Primrell());
    ASSERT_TRUE(harness);
    Primrell& scene = PrimrellSceneOf(*harness);
    ASSERT_TRUE(scene.GetUnitController() && scene.GetUnitController()->IsInitialized());
    const UnitController& units = *scene.GetUnitController();
    const auto perches = [&scene] { return scene.GetBirdPerches().Perches(); };

    PlacePerches(*harness, false);
    harness->Frame(2);
    EXPECT_FALSE(PerchOccupied(units, 1));
    EXPECT_FALSE(PerchOccupied(units, 2));

    PlacePerches(*harness, true);
    harness->Frame(2);
    EXPECT_TRUE(PerchOccupied(units, 1));
    EXPECT_TRUE(PerchOccupied(units, 2));
    EXPECT_TRUE(perches()[0].occupiedSet);

    PlacePerches(*harness, false);
    harness->Frame(2);
    EXPECT_FALSE(PerchOccupied(units, 1));
    EXPECT_FALSE(perches()[0].occupiedSet);

    // The script's own perch: neither taken nor freed by the scene.
    SetPerchOccupied(units, 1, true);
    harness->Frame(2);
    EXPECT_TRUE(PerchOccupied(units, 1)) << "far: the scene frees only what it took";
    PlacePerches(*harness, true);
    harness->Frame(2);
    EXPECT_FALSE(perches()[0].occupiedSet) << "near: the script holds it already";
    EXPECT_TRUE(perches()[1].occupiedSet);
    PlacePerches(*harness, false);
    harness->Frame(2);
    EXPECT_TRUE(PerchOccupied(units, 1));
    EXPECT_FALSE(PerchOccupied(units, 2));
}

TEST_F(PrimrellSceneTest, APerchTableLongerThanThePerchesStopsAtTheLastPerch)
{
    auto harness = WalkScene("PrimrellWallpaper").Load(new Primrell());
    ASSERT_TRUE(harness);
    const UnitController& units = *PrimrellSceneOf(*harness).GetUnitController();
    lua_State* L = units.GetLuaState();
    ASSERT_EQ(0, luaL_dostring(L, "BirdLinkDummys[3] = { Occupied = false }"));
    harness->Frame(1);
    PlacePerches(*harness, true);
    harness->Frame(2);
    EXPECT_TRUE(PerchOccupied(units, 2));
    EXPECT_FALSE(PerchOccupied(units, 3)) << "no perch answers the third entry";
}

TEST_F(PrimrellSceneTest, TheBirdsScaleSizesEveryPerch)
{
    auto harness = WalkScene("PrimrellWallpaper").Values({"Units.BirdsScale"}, "Units.BirdsScale 10\n")
                       .Load(new Primrell());
    ASSERT_TRUE(harness);
    const auto& perches = PrimrellSceneOf(*harness).GetBirdPerches().Perches();
    ASSERT_EQ(2u, perches.size());
    for (const auto& perch : perches)
        EXPECT_EQ(Ogre::Vector3(10.0f, 10.0f, 10.0f), perch.node->getScale()) << perch.node->getName();
}

TEST_F(PrimrellSceneTest, ACameraSwitchReachesTheScriptAndEveryUnit)
{
    auto harness = WalkScene("PrimrellWallpaper").Load(new Primrell());
    ASSERT_TRUE(harness);
    Primrell& scene = PrimrellSceneOf(*harness);
    const UnitController& units = *scene.GetUnitController();
    const double switches = ScriptNumber(units, "CameraChanges");
    Ogre::Camera* other = scene.sceneManager->createCamera("Camera_test");
    scene.sceneManager->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0.0f, -9000.0f, 300.0f))
        ->attachObject(other);
    ASSERT_TRUE(scene.SetCurrentCamera(other));
    EXPECT_EQ(switches + 1, ScriptNumber(units, "CameraChanges"));
    harness->Frame(1);
    // In the frame after a switch every unit is told, near or far, and the script reads it.
    for (CUnit* unit : units.GetUnitManager()->GetUnits())
    {
        for (const char* variable : {"Takeoff", "CameraChanged"})
        {
            const std::string* value = unit->FindVariable(variable);
            ASSERT_NE(nullptr, value) << variable;
            EXPECT_EQ("true", *value) << variable;
        }
    }
    EXPECT_GT(ScriptNumber(units, "Takeoffs"), 0.0);
    EXPECT_GT(ScriptNumber(units, "CameraChangedSeen"), 0.0);
}

TEST_F(PrimrellSceneTest, AUnitHearsOfEachCameraSwitchOnce)
{
    auto harness = WalkScene("PrimrellWallpaper").Load(new Primrell());
    ASSERT_TRUE(harness);
    Primrell& scene = PrimrellSceneOf(*harness);
    const UnitController& units = *scene.GetUnitController();
    Ogre::Camera* other = scene.sceneManager->createCamera("Camera_test");
    scene.sceneManager->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0.0f, -9000.0f, 300.0f))
        ->attachObject(other);
    // Every frame asks for the camera control's camera: the frames themselves
    // switch nothing, and the one after a switch to the test's camera switches back.
    harness->Frame(3);
    const auto heard = [&units] { return ScriptNumber(units, "CameraChangedSeen"); };
    const double quiet = heard();
    harness->Frame(3);
    EXPECT_EQ(quiet, heard()) << "no switch, nothing heard";

    std::vector<double> perSwitch;
    for (int change = 0; change < 2; ++change)
    {
        const double before = heard();
        ASSERT_TRUE(scene.SetCurrentCamera(other));
        harness->Frame(4);
        perSwitch.push_back(heard() - before);
        for (CUnit* unit : units.GetUnitManager()->GetUnits())
        {
            const std::string* value = unit->FindVariable("CameraChanged");
            ASSERT_NE(nullptr, value);
            EXPECT_EQ("false", *value) << "told once, then no more";
        }
    }
    EXPECT_GT(perSwitch[0], 0.0);
    EXPECT_EQ(perSwitch[0], perSwitch[1]) << "each switch is heard as often, not more with time";
}

TEST_F(PrimrellSceneTest, APerchTheScriptFreedIsTakenAgainWhenTheCameraComesBack)
{
    auto harness = WalkScene("PrimrellWallpaper").Load(new Primrell());
    ASSERT_TRUE(harness);
    Primrell& scene = PrimrellSceneOf(*harness);
    const UnitController& units = *scene.GetUnitController();
    harness->Frame(1);
    PlacePerches(*harness, true);
    harness->Frame(2);
    ASSERT_TRUE(PerchOccupied(units, 1));
    // Its bird left: the script frees the perch the scene held.
    SetPerchOccupied(units, 1, false);
    PlacePerches(*harness, false);
    harness->Frame(2);
    EXPECT_FALSE(scene.GetBirdPerches().Perches()[0].occupiedSet) << "the scene holds it no more";
    PlacePerches(*harness, true);
    harness->Frame(2);
    EXPECT_TRUE(PerchOccupied(units, 1)) << "near again: the scene takes it as any free perch";
    EXPECT_TRUE(scene.GetBirdPerches().Perches()[0].occupiedSet);
}

TEST_F(PrimrellSceneTest, ASecondSceneKeepsTheFirstTakeoffDistance)
{
    {
        auto first = WalkScene("PrimrellWallpaper").Load(new Primrell());
        ASSERT_TRUE(first);
        first->Frame(1);
    }
    auto second = WalkScene("PrimrellWallpaper")
                      .Values({"Units.BirdsTakeoffDistance"}, "Units.BirdsTakeoffDistance 100\n")
                      .Load(new Primrell());
    ASSERT_TRUE(second);
    second->Frame(1);
    PlacePerches(*second, true);
    second->Frame(2);
    EXPECT_TRUE(PerchOccupied(*PrimrellSceneOf(*second).GetUnitController(), 1)) << "1500 is still in force";
}

TEST_F(PrimrellSceneTest, TheWaterSoundsFollowTheirNodesWithTheirRanges)
{
    auto harness = WalkScene("PrimrellWallpaper").Load(new Primrell());
    ASSERT_TRUE(harness);
    Primrell& scene = PrimrellSceneOf(*harness);
    const struct
    {
        const char* sound;
        const char* node;
        float minDistance, maxDistance;
    } cases[] = {{"river1", "Dummy_sound_river01", 300, 6000},
                 {"river2", "Dummy_sound_river02", 300, 6000},
                 {"waterfall", "Dummy_sound_waterfall01", 600, 9000}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sound);
        OgreBASS::CSound* sound = SoundNamed(scene, c.sound);
        ASSERT_NE(nullptr, sound);
        EXPECT_EQ(c.minDistance, sound->Get3DMinDistance());
        EXPECT_EQ(c.maxDistance, sound->Get3DMaxDistance());
        Ogre::SceneNode* node = scene.sceneManager->getSceneNode(c.node);
        node->translate(Ogre::Vector3(250.0f, -120.0f, 40.0f));
        harness->Frame(1);
        EXPECT_TRUE(sound->Get3DPosition().positionEquals(node->_getDerivedPosition(), 0.01f));
    }
    EXPECT_EQ(2u, scene.getSoundGroups().size());
    EXPECT_FALSE(scene.GetSounds().m_woodpeckers.m_sounds.m_Items.empty());
    EXPECT_FALSE(scene.GetSounds().m_cuckoo.m_sounds.m_Items.empty());
}

TEST_F(PrimrellSceneTest, AMissingWaterSoundDummyEndsTheLoadWithTheEnginesText)
{
    WalkScene walk("PrimrellWallpaper");
    EnterTestWorkingFolder();
    walk.options.AddContentFolder(SceneKits::FolderOf(walk.hostClass));
    SceneHarness harness(new PrimrellWithoutRiverDummy(), walk.options);
    EXPECT_FALSE(harness.Load());
    EXPECT_TRUE(harness.Log().Contains("Exception: "));
    EXPECT_TRUE(harness.Log().Contains("Dummy_sound_river02")) << "the engine's text names the node";
}

// The waterfall draws the stone behind it into its pictures again only when
// they would come out otherwise: after a change of what it sees, once.
TEST_F(PrimrellSceneTest, TheWaterfallDrawsWhatIsBehindItOnlyWhenThatChanges)
{
    auto* scene = new WaterfallPrimrell();
    auto harness = WalkScene("PrimrellWallpaper").Load(scene);
    ASSERT_TRUE(harness);
    harness->Frame(2);
    Waterfall& fall = scene->Fall();
    ASSERT_EQ(1u, fall.refractionObjects.size());
    Ogre::Entity* stone = fall.refractionObjects[0];
    Ogre::Camera* camera = scene->GetCurrentCamera();
    ASSERT_NE(nullptr, camera);
    const auto draws = [&] { return BatchesSentBy([&] { fall.Update(camera); }); };
    // The harness's frames give the camera the span's projection: outside
    // them the view differs, and the first update draws it.
    fall.Update(camera);
    EXPECT_EQ(0u, draws()) << "nothing changed";

    Ogre::SceneManager* manager = ManagerOf(*harness);
    const struct
    {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"the stone moved", [&] { stone->getParentSceneNode()->translate(0.0f, 0.5f, 0.0f); }},
        {"the camera turned", [&] { camera->yaw(Ogre::Degree(0.5f)); }},
        {"the fog thickened",
         [&] {
             manager->setFog(manager->getFogMode(), manager->getFogColour(), manager->getFogDensity() * 2.0f + 0.001f,
                             manager->getFogStart(), manager->getFogEnd() + 1.0f);
         }},
        {"the stone's colour",
         [&] { stone->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->setDiffuse(0.5f, 0.4f, 0.3f, 1.0f); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        c.make();
        EXPECT_GT(draws(), 0u);
        EXPECT_EQ(0u, draws()) << "the same again";
    }
}
