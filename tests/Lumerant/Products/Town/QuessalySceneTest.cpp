// The snowy town on its kit under the harness: the light masks of its
// groups, rails and ice, the camera-group lines, the pedestrians and
// skaters, the sky, the snowfall's tuning, the projected shadows, the yachts
// and its own sounds.
#include "QuessalyScene.h"

#include "Town/Doors/AutomaticDoors.h"
#include "Town/Traffic/Crosswalk.h"

#include <Common/Effects/Astronomy/AstronomicalTime.h>
#include <Common/Effects/MaterialConstants.h>
#include <Common/Shadows/ProjectedShadowPass.h>

#include <CNoiseRotation.h>
#include <CNoiseTranslation.h>
#include <CUnit.h>
#include <OgreBASSSound.h>
#include <SceneGraphUtil.h>
#include <TestMesh.h>
#include <TestRerun.h>
#include <UnitController.h>
#include <UnitManager.h>

#include <OgreBone.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreImage.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSkeletonInstance.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTexture.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace
{
Ogre::Pass* QuessalyFirstPassOf(Ogre::Entity* entity)
{
    return entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
}

// count floats of a constant of the first pass (fragment or vertex program).
std::vector<float> QuessalyConstant(const Ogre::GpuProgramParametersSharedPtr& parameters, const std::string& name,
                            size_t count)
{
    const Ogre::GpuConstantDefinition* constant = parameters->_findNamedConstantDefinition(name);
    if (!constant)
        return {};
    const float* values = parameters->getFloatPointer(constant->physicalIndex);
    return std::vector<float>(values, values + count);
}

std::vector<std::string> NamesOf(const std::vector<Ogre::SceneNode*>& nodes)
{
    std::vector<std::string> names;
    for (const Ogre::SceneNode* node : nodes)
        names.push_back(node->getName());
    return names;
}

class QuessalySceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        town = new OpenQuessaly();
        harness = LoadQuessaly(town);
        ASSERT_TRUE(harness);
        manager = town->sceneManager;
    }

    Ogre::Light* Light(const std::string& name) const { return manager->getLight(name); }

    OpenQuessaly* town = nullptr;
    std::unique_ptr<SceneHarness> harness;
    Ogre::SceneManager* manager = nullptr;
};
}

TEST_F(QuessalySceneTest, GroupsLightTheirOwnObjects)
{
    struct Case
    {
        const char* light;
        uint32_t mask;
    };
    const Case cases[] = {
        {"Light_icerink_01", 24},
        {"Light_Unit_walk_helipad_01_01", 12},
        {"Light_lantern_01", 8},
        {"Light_road_01", 4},
        {"Light_sidewalk_01", 12},
        {"Light_Foo", 0},
        // The rails add their bit to the sun and their own lamps.
        {"Starlight Sun", 32},
        {"Light_train_tunnel_01", 2 | 32},
        {"Light_Unit_walk_station_01_10", 8 | 32},
        {"Light_train_tunnel_11", 2 | 32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Light(c.light)->getLightMask(), c.mask) << c.light;
    EXPECT_EQ(town->m_sunLight, Light("Starlight Sun"));
    EXPECT_FALSE(manager->hasLight("Light_train_tunnel_09"));
    EXPECT_EQ(manager->getEntity("Railway_01")->getLightMask(), 32u);
    EXPECT_EQ(manager->getEntity("IceRink_01")->getLightMask(), 16u);
    const std::vector<Ogre::Entity*> cars = FindEntities(".*CarClone.*", manager);
    ASSERT_FALSE(cars.empty());
    for (const Ogre::Entity* car : cars)
        EXPECT_EQ(car->getLightMask(), 4u) << car->getName();
}

TEST_F(QuessalySceneTest, TheRinkIsLitByItsGroupFarthestFirst)
{
    Ogre::Entity* rink = manager->getEntity("IceRink_01");
    ASSERT_EQ(rink->getListener(), town);
    Ogre::Camera* camera = town->GetCurrentCamera();
    Ogre::Light* lights[] = {Light("Light_icerink_01"), Light("Light_icerink_02"), Light("Light_icerink_03")};
    // Lamps 5, 10 and 2 away from the camera (along its x).
    const Ogre::Vector3 eye = camera->getDerivedPosition();
    const float distances[] = {5, 10, 2};
    for (int i = 0; i < 3; ++i)
    {
        lights[i]->getParentSceneNode()->setPosition(eye + Ogre::Vector3(distances[i], 0, 0));
        lights[i]->getParentSceneNode()->_update(true, false);
    }
    const Ogre::LightList* list = town->objectQueryLights(rink);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0], lights[1]);
    EXPECT_EQ((*list)[1], lights[0]);
    EXPECT_EQ((*list)[2], lights[2]);

    // The camera moves past the first lamp: it is the farthest now.
    camera->getParentSceneNode()->translate(Ogre::Vector3(30, 0, 0), Ogre::Node::TS_WORLD);
    camera->getParentSceneNode()->_update(true, false);
    list = town->objectQueryLights(rink);
    EXPECT_EQ((*list)[0], lights[2]);
    EXPECT_EQ((*list)[2], lights[1]);
}

TEST_F(QuessalySceneTest, CameraGroupLinesForMusicAreConsumed)
{
    EXPECT_THAT(town->GetMusicCameraGroups(), ElementsAre(3, 4));
    EXPECT_TRUE(town->ParseCameraGroupLine("Groups with music: 7", {7}));
    EXPECT_THAT(town->GetMusicCameraGroups(), ElementsAre(3, 4, 7));
    EXPECT_TRUE(town->ParseCameraGroupLine("Groups with fade: 2", {2}));
    EXPECT_FALSE(town->ParseCameraGroupLine("Groups with music 8", {8}));
    EXPECT_FALSE(town->ParseCameraGroupLine("Groups with musi", {}));
    EXPECT_THAT(town->GetMusicCameraGroups(), ElementsAre(3, 4, 7));
}

TEST_F(QuessalySceneTest, TheFireEngineReplacesWhatLiesBehind)
{
    Ogre::Pass* pass = QuessalyFirstPassOf(manager->getEntity("Firetruck_01"));
    EXPECT_EQ(pass->getSourceBlendFactor(), Ogre::SBF_ONE);
    EXPECT_EQ(pass->getDestBlendFactor(), Ogre::SBF_ZERO);
    EXPECT_EQ(pass->getAlphaRejectValue(), 0);
}

TEST_F(QuessalySceneTest, PedestriansAreDressedAndWatched)
{
    ASSERT_TRUE(town->m_mainUnitController);
    ASSERT_TRUE(town->m_mainUnitController->IsInitialized());
    const std::vector<CUnit*>& walkers = town->m_mainUnitController->GetUnitManager()->GetUnits();
    ASSERT_EQ(walkers.size(), 2u);
    for (const CUnit* walker : walkers)
    {
        SCOPED_TRACE(walker->GetName());
        EXPECT_FLOAT_EQ(walker->GetUserAngles().z, 3.1415927f);
        EXPECT_EQ(walker->GetEntity()->getLightMask(), 8u);
        Ogre::Pass* skin = QuessalyFirstPassOf(walker->GetEntity());
        EXPECT_EQ(skin->getFragmentProgramName(), "Quessaly/SkinFragment");
        EXPECT_THAT(QuessalyConstant(skin->getFragmentProgramParameters(), "MaxLightStrength", 1), ElementsAre(2.0f));
    }
    EXPECT_FALSE(manager->getEntity("Unit_walk_01")->isVisible());
    // Five enclosed surfaces have a walker each, the last station's among them; stations 3 to 5 none.
    ASSERT_EQ(town->m_additionalUnitControllers.size(), 8u);
    const auto walkersOn = [&](size_t surface) {
        return town->m_additionalUnitControllers[surface]->GetUnitManager()->GetUnits().size();
    };
    EXPECT_EQ(walkersOn(4), 0u);
    EXPECT_EQ(walkersOn(7), 1u);
    ASSERT_TRUE(town->GetSkaterController());
    EXPECT_EQ(town->GetSkaterController()->GetUnitManager()->GetUnits().size(), 2u);
    EXPECT_EQ(town->GetSkaterController()->GetUnitManager()->GetUnits()[0]->GetEntity()->getLightMask(), 16u);

    // The walkers of the second and the last station cast no blob.
    EXPECT_THAT(NamesOf(town->GetPelvisNodes()),
                ElementsAre("Walker_01_pelvis", "Walker_02_pelvis", "Unit_walk_park_01_walker_pelvis",
                            "Unit_walk_helipad_01_walker_pelvis", "Unit_walk_station_01_walker_pelvis",
                            "Skater_01_pelvis", "Skater_02_pelvis"));

    // Each head turns on its node; the skeleton's bone copies it.
    const auto& bindings = town->GetModifierBindings();
    ASSERT_GE(bindings.size(), 2u);
    EXPECT_EQ(bindings[0].node->getName(), "Walker_01_head");
    ASSERT_TRUE(bindings[0].follower);
    harness->Frame(2);
    EXPECT_TRUE(bindings[0].follower->getOrientation().equals(bindings[0].node->getOrientation(), Ogre::Degree(0.01f)));
}

TEST_F(QuessalySceneTest, TheLastViewDirectionNodeOfAUnitTurnsItsHead)
{
    CUnit* walker = town->m_mainUnitController->GetUnitManager()->GetUnits()[0];
    Ogre::SceneNode* other = walker->GetSceneNode()->createChildSceneNode("Walker_01_neck");
    other->createChildSceneNode("Walker_01_viewdirection_dummy02");
    const size_t before = town->GetModifierBindings().size();
    town->InitUnit(walker, 8, {}, false);
    ASSERT_EQ(town->GetModifierBindings().size(), before + 1);
    EXPECT_EQ(town->GetModifierBindings().back().node, other);
    // A node that names no bone has no follower.
    EXPECT_EQ(town->GetModifierBindings().back().follower, nullptr);
}

TEST_F(QuessalySceneTest, AWalkersHeadTurnsWithoutItsBody)
{
    const auto& bindings = town->GetModifierBindings();
    ASSERT_FALSE(bindings.empty());
    Ogre::Node* head = bindings[0].follower;
    ASSERT_TRUE(head);
    EXPECT_EQ(head->getName(), "Walker_01_head");
    Ogre::SkeletonInstance* skeleton = manager->getEntity("Walker_01")->getSkeleton();
    Ogre::Bone* body = skeleton->getBone("Walker_01_Bip01");
    skeleton->_updateTransforms();
    const Ogre::Quaternion bodyBefore = body->_getDerivedOrientation();
    const Ogre::Quaternion headBefore = head->_getDerivedOrientation();
    head->setOrientation(head->getOrientation() * Ogre::Quaternion(Ogre::Degree(60), Ogre::Vector3::UNIT_Z));
    skeleton->_updateTransforms();
    EXPECT_FALSE(head->_getDerivedOrientation().equals(headBefore, Ogre::Degree(1)));
    EXPECT_TRUE(body->_getDerivedOrientation().equals(bodyBefore, Ogre::Degree(0.01f)));
}

TEST_F(QuessalySceneTest, WalkersReadTheirSurfacesAndTheHarbourMirrors)
{
    // Every walk surface's grid comes from the kit's "<surface>.bin".
    EXPECT_FALSE(harness->Log().Contains("Generating surface"));
    EXPECT_FALSE(harness->Log().Contains("Error while loading surface"));
    ASSERT_TRUE(town->m_mainUnitController);
    EXPECT_TRUE(town->m_mainUnitController->GetSurface().IsValid());
    for (const std::unique_ptr<UnitController>& controller : town->m_additionalUnitControllers)
        EXPECT_TRUE(controller->GetSurface().IsValid());

    EXPECT_FALSE(harness->Log().Contains("Error: object Water_01 not found."));
    ASSERT_TRUE(manager->hasEntity("Water_01"));
    EXPECT_EQ(manager->getEntity("Water_01")->getRenderQueueGroup(), 52);
}

TEST_F(QuessalySceneTest, UnitTuningReachesTheUnits)
{
    EXPECT_EQ(town->tuning.GetParameter("Units.UseAltPathFindingAlgorithm", -1.0f).Value, 1.0f);
    for (const auto& [value, on] : std::vector<std::pair<float, bool>>{{0.1f, false}, {0.11f, true}, {0.0f, false}})
    {
        town->tuning.SetParameter("Units.UseAltCollisionAlgorithm", value);
        harness->Frame();
        EXPECT_EQ(UnitAltCollisionMode.load(), on) << value;
    }
    // Materials are shared: the walkers' colour reaches every user of their coat.
    Ogre::Entity* walker = town->m_mainUnitController->GetUnitManager()->GetUnits()[0]->GetEntity();
    town->tuning.SetParameter("Units.Ambient.r", 0.9f);
    harness->Frame();
    EXPECT_FLOAT_EQ(QuessalyFirstPassOf(walker)->getAmbient().r, 0.9f);
    EXPECT_FLOAT_EQ(QuessalyFirstPassOf(walker)->getAmbient().a, 1.0f);
}

TEST_F(QuessalySceneTest, AWalkerHoldsTheCrosswalkAndOpensTheShop)
{
    const auto& crosswalks = town->m_carSystem.m_crosswalks;
    ASSERT_FALSE(crosswalks.empty());
    const Town3D::AutomaticDoors* shop = nullptr;
    for (const auto& door : town->GetDoors())
    {
        if (door->GetLeaves().size() == 2)
            shop = door.get();
    }
    ASSERT_TRUE(shop);
    bool held = false;
    bool opened = false;
    for (int frame = 0; frame < 900 && !(held && opened); ++frame)
    {
        harness->Frame();
        const Town3D::Crosswalk::CrossingEntry& line = crosswalks[0]->m_entries[0];
        held = held || line.occupied || line.waiting;
        opened = opened || shop->GetState() != Town3D::AutomaticDoors::Closed;
    }
    EXPECT_TRUE(held);
    EXPECT_TRUE(opened);
}

TEST_F(QuessalySceneTest, TheSkyKeepsBehindTheTown)
{
    EXPECT_EQ(town->tuning.GetParameter("StarrySky.SpeedUpFactor", -1.0f).Value, 0.0f);
    town->tuning.SetParameter("StarrySky.SpeedUpFactor", 3.0f);
    harness->Frame();
    EXPECT_FLOAT_EQ(GetAstronomicalTime().timerFactor, 3.0f);
    town->tuning.SetParameter("StarrySky.SpeedUpFactor", 0.0f);
    ASSERT_TRUE(town->GetStarrySky());

    Ogre::Entity* moon = manager->getEntity("Moon_01");
    town->tuning.SetParameter("Moon.scale", 2.0f);
    harness->Frame();
    EXPECT_EQ(moon->getParentSceneNode()->getScale(), Ogre::Vector3(2, 2, 2));
    // The unit box about the moon's origin (padded a little by the engine).
    EXPECT_TRUE(moon->getMesh()->getBounds().getCenter().positionEquals(Ogre::Vector3::ZERO, 1e-4f));
    EXPECT_NEAR(moon->getMesh()->getBounds().getHalfSize().x, 0.5f, 0.02f);
    EXPECT_EQ(moon->getRenderQueueGroup(), 40);
    EXPECT_FALSE(QuessalyFirstPassOf(moon)->getDepthCheckEnabled());

    Ogre::Entity* glow = manager->getEntity("Moon_glow_01");
    EXPECT_EQ(glow->getRenderQueueGroup(), 62);
    Ogre::Pass* glowPass = QuessalyFirstPassOf(glow);
    EXPECT_TRUE(glowPass->getDepthCheckEnabled());
    EXPECT_FALSE(glowPass->getDepthWriteEnabled());
    town->tuning.SetParameter("Moon.Glow.alpha", 0.3f);
    harness->Frame();
    EXPECT_THAT(QuessalyConstant(glowPass->getFragmentProgramParameters(), "opacity", 1), ElementsAre(0.3f));
    EXPECT_FALSE(QuessalyFirstPassOf(manager->getEntity("Skygradient_01"))->getDepthWriteEnabled());
    EXPECT_THAT(town->GetWater().skyObjects, Contains(manager->getEntity("Skygradient_01")));
}

TEST_F(QuessalySceneTest, AChangeOnAnotherThreadReachesTheSceneInItsNextFrame)
{
    Ogre::SceneNode* moon = manager->getEntity("Moon_01")->getParentSceneNode();
    const Ogre::Vector3 before = moon->getScale();
    std::thread::id linkThread;
    int calls = 0;
    town->AddParameterLink("Moon.scale", [&](float) {
        linkThread = std::this_thread::get_id();
        ++calls;
    });
    std::thread changer([this]() { town->tuning.SetParameter("Moon.scale", 2.0f); });
    changer.join();
    // Nothing the links touch changed on the changing thread.
    EXPECT_EQ(moon->getScale(), before);
    EXPECT_EQ(calls, 1);
    harness->Frame();
    EXPECT_EQ(moon->getScale(), Ogre::Vector3(2, 2, 2));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(linkThread, std::this_thread::get_id());
}

TEST(QuessalyMoonGlowTest, WhatTheGlowsQueueDrawsLiesBehindEveryWall)
{
    SceneHarnessOptions options = QuessalyOptions();
    options.step = 0.0f;
    auto* town = new OpenQuessaly();
    auto harness = LoadQuessaly(town, options);
    ASSERT_TRUE(harness);
    town->HoldCamera();
    harness->Frame();
    Ogre::SceneManager* manager = town->sceneManager;
    const Ogre::Camera* camera = town->GetCurrentCamera();
    ASSERT_TRUE(camera);
    // Only the two squares below are drawn, on the background.
    manager->getRootSceneNode()->setVisible(false, true);
    // A flat box across the view at a distance, facing the camera whichever way its faces are culled.
    const auto square = [&](const std::string& name, float distance, const std::string& material) {
        const Ogre::Vector3 half(distance * 0.2f, distance * 0.2f, distance * 0.01f);
        Ogre::Entity* entity = manager->createEntity(name, MakeTexturedMesh(name + "Mesh", {Box(-half, half, material)}));
        manager->getRootSceneNode()
            ->createChildSceneNode(camera->getDerivedPosition() + camera->getDerivedDirection() * distance,
                                   camera->getDerivedOrientation())
            ->attachObject(entity);
        return entity;
    };
    town->tuning.SetParameter("Moon.Glow.alpha", 1.0f);
    const float nearClip = camera->getNearClipDistance();
    Ogre::Entity* glow = square("GlowStandIn", camera->getFarClipDistance() * 0.9f,
                                manager->getEntity("Moon_glow_01")->getSubEntity(0)->getMaterialName());
    glow->setRenderQueueGroup(62);
    const Ogre::MaterialPtr wallPaint = Ogre::MaterialManager::getSingleton().getByName("Solid")->clone("WallPaint");
    wallPaint->load();
    wallPaint->getTechnique(0)->getPass(0)->getFragmentProgramParameters()->setNamedConstant(
        "colour", Ogre::ColourValue(0.2f, 0.4f, 0.6f));
    Ogre::Entity* wall = square("Wall", nearClip * 20.0f, "WallPaint");
    const auto centre = [&](bool glowShown, bool wallShown) {
        glow->setVisible(glowShown);
        wall->setVisible(wallShown);
        harness->Frame();
        return harness->PixelAt(harness->Width() / 2, harness->Height() / 2);
    };
    // The glow shows where nothing stands in front of it ...
    EXPECT_NE(centre(true, false), centre(false, false));
    // ... and a wall twenty near distances away hides it whole.
    EXPECT_EQ(centre(true, true), centre(false, true));
    EXPECT_EQ(centre(false, true), 0x336699u);
}

TEST_F(QuessalySceneTest, TheGarlandsLampsAreTheColouredBulbs)
{
    harness->Frame();
    for (const std::string name : {"ParticleLights", "ParticleLightsNoise"})
    {
        const Ogre::MaterialPtr lamps = Ogre::MaterialManager::getSingleton().getByName(name);
        ASSERT_TRUE(lamps) << name;
        lamps->load();
        ASSERT_FALSE(lamps->getSupportedTechniques().empty()) << name;
        EXPECT_EQ(lamps->getTechnique(0)->getPass(0)->getVertexProgramName(), "Colored" + name + "/VertexProgram");
    }
}

TEST_F(QuessalySceneTest, SnowfallColoursAndPlanesFollowTheirParameters)
{
    const Ogre::MaterialPtr snow = Ogre::MaterialManager::getSingleton().getByName("SnowfallParticle");
    ASSERT_TRUE(snow);
    const auto vertex = FirstPassVertexParameters(snow);
    town->tuning.SetParameter("Snowfall.Effect.Gradient.Top", 0.5f);
    harness->Frame();
    EXPECT_THAT(QuessalyConstant(vertex, "SnowColorTop", 4), ElementsAre(1.0f, 1.0f, 1.0f, 0.5f));

    const std::vector<float> plane1 = QuessalyConstant(vertex, "Plane1", 3);
    const std::vector<float> plane3 = QuessalyConstant(vertex, "Plane3", 3);
    town->tuning.SetParameter("Snowfall.Effect.Plane2.Height", 12.0f);
    town->tuning.SetParameter("Snowfall.Effect.Plane2.RangeUp", 3.0f);
    town->tuning.SetParameter("Snowfall.Effect.Plane2.RangeDown", 4.0f);
    harness->Frame();
    EXPECT_THAT(QuessalyConstant(vertex, "Plane2", 3), ElementsAre(12.0f, 3.0f, 4.0f));
    EXPECT_EQ(QuessalyConstant(vertex, "Plane1", 3), plane1);
    EXPECT_EQ(QuessalyConstant(vertex, "Plane3", 3), plane3);
}

TEST_F(QuessalySceneTest, BlobShadowsAreDrawnInTheirColour)
{
    const ProjectedShadowPass* pass = town->GetShadowPass();
    ASSERT_TRUE(pass && pass->IsActive());
    EXPECT_EQ(pass->GetTexture()->getWidth(), 512u);
    EXPECT_EQ(pass->GetTexture()->getHeight(), 512u);
    EXPECT_EQ(manager->getEntity("Unit_walk_shadow_01")->getRenderQueueGroup(), 51);
    town->tuning.SetParameter("Units.Shadow.r", 0.2f);
    town->tuning.SetParameter("Units.Shadow.g", 0.1f);
    town->tuning.SetParameter("Units.Shadow.b", 0.1f);
    harness->Frame();
    const Ogre::MaterialPtr blob = Ogre::MaterialManager::getSingleton().getByName("UnitShadow");
    EXPECT_THAT(QuessalyConstant(FirstPassFragmentParameters(blob), "shadowColor", 4), ElementsAre(0.2f, 0.1f, 0.1f, 1.0f));
    harness->Frame(2);
}

// The snowy town with a shadow texture 500 pixels wide, which is no power of two.
class NarrowShadowTown : public OpenQuessaly
{
public:
    void InitSky() override
    {
        tuning.SetParameter("Shadow.Texture.Width", 500.0f);
        OpenQuessaly::InitSky();
    }
};

TEST(QuessalyShadowTest, ATextureSizeNoPowerOfTwoLeavesTheShadowsOff)
{
    auto* town = new NarrowShadowTown();
    auto harness = LoadQuessaly(town);
    ASSERT_TRUE(harness);
    ASSERT_TRUE(town->GetShadowPass());
    EXPECT_FALSE(town->GetShadowPass()->IsActive());
    EXPECT_TRUE(harness->Log().Contains("no shadow texture of 500 x 512"));
    harness->Frame(3);
}

namespace
{
// The shadow picture's colour where it shows a point of the scene.
Ogre::ColourValue ShadeAt(const ProjectedShadowPass& pass, const Ogre::Vector3& point)
{
    Ogre::Image picture;
    pass.GetTexture()->convertToImage(picture);
    const Ogre::Vector3 clip = pass.TextureProjection() * point;
    const auto x = static_cast<size_t>((clip.x * 0.5f + 0.5f) * static_cast<float>(picture.getWidth()));
    const auto y = static_cast<size_t>((0.5f - clip.y * 0.5f) * static_cast<float>(picture.getHeight()));
    return picture.getColourAt(x, y, 0);
}
}

TEST_F(QuessalySceneTest, TheShadowPictureIsDarkUnderAWalkerAndGreyBesideIt)
{
    harness->Frame(2);
    const ProjectedShadowPass* pass = town->GetShadowPass();
    ASSERT_TRUE(pass && pass->IsActive());
    const Ogre::Vector3 walker = manager->getSceneNode("Walker_01_pelvis")->_getDerivedPosition();
    EXPECT_LT(ShadeAt(*pass, walker).r, 0.35f);
    const Ogre::ColourValue beside = ShadeAt(*pass, walker + Ogre::Vector3(3, 0, 0));
    EXPECT_NEAR(beside.r, 0.5f, 0.03f);
    EXPECT_NEAR(beside.b, 0.5f, 0.03f);
}

TEST_F(QuessalySceneTest, AFrameAfterTheWindowsChangedLeavesTheShadowPictureAlone)
{
    harness->Frame();
    const ProjectedShadowPass* pass = town->GetShadowPass();
    ASSERT_TRUE(pass && pass->IsActive());
    const Ogre::TexturePtr texture = pass->GetTexture();
    const std::vector<uint8_t> white(texture->getWidth() * texture->getHeight() * 4, 255);
    texture->getBuffer()->blitFromMemory(
        Ogre::PixelBox(texture->getWidth(), texture->getHeight(), 1, Ogre::PF_BYTE_RGBA, const_cast<uint8_t*>(white.data())));
    const Ogre::Vector3 beside = manager->getSceneNode("Walker_01_pelvis")->_getDerivedPosition() + Ogre::Vector3(3, 0, 0);

    town->windowsChanged = true;
    harness->Frame();
    EXPECT_GT(ShadeAt(*pass, beside).r, 0.95f) << "the frame drew the shadow pass";
    harness->Frame();
    EXPECT_NEAR(ShadeAt(*pass, beside).r, 0.5f, 0.03f) << "the next frame clears to grey again";
}

TEST_F(QuessalySceneTest, TheWalkwaySeenFromAboveShowsTheBlobShadows)
{
    town->HoldCamera();
    // The walkers leave the picture but keep their blobs.
    for (CUnit* walker : town->m_mainUnitController->GetUnitManager()->GetUnits())
        walker->GetEntity()->setVisible(false);
    Ogre::Camera* camera = town->GetCurrentCamera();
    ASSERT_TRUE(camera);
    Ogre::Entity* receiver = manager->getEntity("Unit_walk_shadow_01");
    // The scene's up in the engine's world.
    const Ogre::Vector3 up = receiver->getParentSceneNode()->_getDerivedOrientation() * Ogre::Vector3::UNIT_Z;
    camera->detachFromParent();
    Ogre::SceneNode* eye = manager->getRootSceneNode()->createChildSceneNode("ShadowTestEye");
    eye->attachObject(camera);
    eye->setDirection(-up, Ogre::Node::TS_WORLD);
    ASSERT_TRUE(camera->getDerivedDirection().positionEquals(-up, 1e-3f));
    camera->setNearClipDistance(1.0f);
    Ogre::SceneNode* pelvis = manager->getSceneNode("Walker_01_pelvis");
    // The brightness straight below the eye, which looks down on the walker's pelvis.
    const auto below = [&](bool receiving) {
        receiver->setVisible(receiving);
        eye->setPosition(pelvis->_getDerivedPosition() + up * 12.0f);
        harness->Frame();
        const uint32_t pixel = harness->PixelAt(harness->Width() / 2, harness->Height() / 2);
        return static_cast<int>((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF));
    };
    const int bare = below(false);
    const int shadowed = below(true);
    EXPECT_GT(bare, 30) << "the snow is seen";
    EXPECT_LT(shadowed, bare * 3 / 4) << "the walkway darkens under the blob";
}

TEST_F(QuessalySceneTest, YachtsRockOutOfStep)
{
    const auto& modifiers = town->GetNodeModifiers();
    std::vector<const CNoiseCoord*> yachts;
    for (const auto& [node, modifier] : modifiers)
    {
        if (node->getName().rfind("Dummy_Yacht", 0) == 0)
            yachts.push_back(dynamic_cast<const CNoiseCoord*>(modifier));
    }
    ASSERT_EQ(yachts.size(), 4u);
    // Each start lies in the noise's first period, where it repeats; the two of a yacht differ.
    for (const CNoiseCoord* yacht : yachts)
    {
        EXPECT_GE(yacht->m_StartPhase.x, 0.0f);
        EXPECT_LT(yacht->m_StartPhase.x, 256.0f);
    }
    EXPECT_NE(yachts[0]->m_StartPhase.x, yachts[1]->m_StartPhase.x);
    EXPECT_NE(yachts[2]->m_StartPhase.x, yachts[3]->m_StartPhase.x);

    // No node, no offset taken; a new node's strength switches an axis on above 1e-6.
    const double after = Quessaly::YachtNoiseOffset();
    town->AddTransRotModifiers(nullptr, "Raft");
    EXPECT_EQ(Quessaly::YachtNoiseOffset(), after);
    Ogre::SceneNode* raft = manager->getRootSceneNode()->createChildSceneNode("Raft");
    town->AddTransRotModifiers(raft, "Raft");
    EXPECT_EQ(Quessaly::YachtNoiseOffset(), after + 10000.0);
    const auto* rotation = dynamic_cast<const CNoiseRotation*>(town->GetNodeModifiers()[modifiers.size() - 2].second);
    ASSERT_TRUE(rotation);
    town->tuning.SetParameter("Raft.Noise.Rotation.Strength.x", 0.000001f);
    harness->Frame();
    EXPECT_FALSE(rotation->m_EnabledX);
    town->tuning.SetParameter("Raft.Noise.Rotation.Strength.x", 0.00001f);
    harness->Frame();
    EXPECT_TRUE(rotation->m_EnabledX);
}

TEST_F(QuessalySceneTest, AYachtStillRocksSmoothlyAfterTheSceneHasRunThousandsOfTimes)
{
    // The offset counter as a process finds it after some hundred thousand yachts.
    const double counter = Quessaly::YachtNoiseOffset();
    Quessaly::YachtNoiseOffset() = 1.0e9;
    Ogre::SceneNode* raft = manager->getRootSceneNode()->createChildSceneNode("Raft");
    town->AddTransRotModifiers(raft, "Raft");
    Quessaly::YachtNoiseOffset() = counter;
    auto* rotation = dynamic_cast<CNoiseRotation*>(town->GetNodeModifiers()[town->GetNodeModifiers().size() - 2].second);
    ASSERT_TRUE(rotation);
    town->tuning.SetParameter("Raft.Noise.Rotation.Strength.x", 1.0f);
    town->tuning.SetParameter("Raft.Noise.Rotation.Frequency.x", 1.0f);
    harness->Frame();

    // A tenth of a second apart the raft leans differently, as a new one does.
    std::vector<float> leans;
    for (int step = 0; step < 4; ++step)
        leans.push_back(rotation->GetNoise(10.0f + 0.1f * static_cast<float>(step)).x);
    for (size_t i = 1; i < leans.size(); ++i)
        EXPECT_NE(leans[i], leans[i - 1]) << "step " << i;
}

TEST(QuessalySoundTest, EverySeashorePointHasASoundOfItsOwn)
{
    // Recording needs a process whose audio library has not started.
    if (TestRerun::InANewProcess())
        return;
    SceneHarnessOptions options = QuessalyOptions();
    options.width = 96;
    options.height = 54;
    options.recordSound = true;
    options.options["EnableSounds"] = "True";
    auto* town = new OpenQuessaly();
    auto harness = LoadQuessaly(town, options);
    ASSERT_TRUE(harness);
    ASSERT_NE(nullptr, town->soundManager);
    std::vector<std::string> seashore;
    for (OgreBASS::CSound* sound : town->sounds)
    {
        if (sound->GetName().rfind("seashore_mono_", 0) == 0)
            seashore.push_back(sound->GetName());
    }
    ASSERT_EQ(seashore.size(), 3u);
    EXPECT_NE(seashore[0], seashore[1]);
    EXPECT_NE(seashore[1], seashore[2]);
    EXPECT_EQ(town->tuning.GetParameter("Sounds.Ambient.MinDist", -1.0f).Value, 0.0f);
}
