// The watermill on the moor on its kit (and variants of it) under the
// harness: the turning wheel and its lightmaps, the boat's water clip, the
// people with their speeds, tools, hiding and shadows, the shadow volumes,
// the waters and falls with what they show, the splash emitters, and the
// frame that follows a removed window.
#include "RuddermoorHarness.h"

#include "Common/Shadows/CShadowVolumes.h"
#include "Villages/Watermill/WheelLightmapFrames.h"

#include <AnimationController.h>
#include <PatternImage.h>
#include <CUnit.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr float kTwoPi = 6.2831855f;

Ogre::Pass* RuddermoorFirstPass(Ogre::Entity* entity)
{
    return entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
}

float FragmentConstant(Ogre::Pass* pass, const char* name)
{
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
    const Ogre::GpuConstantDefinition* constant = parameters->_findNamedConstantDefinition(name);
    return constant ? *parameters->getFloatPointer(constant->physicalIndex) : -1.0f;
}

size_t RuddermoorCount(const std::vector<Ogre::Entity*>& list, const Ogre::Entity* entity)
{
    return static_cast<size_t>(std::count(list.begin(), list.end(), entity));
}

class RuddermoorSceneTest : public ::testing::Test
{
protected:
    void SetUp() override { Load(); }

    void Load(const SceneHarnessOptions& options = RuddermoorOptions())
    {
        m_Harness.reset();
        m_Mill = new HostedRuddermoor();
        m_Harness = LoadRuddermoor(m_Mill, options);
        ASSERT_NE(nullptr, m_Harness);
    }
    void LoadWithValues(const std::string& lines)
    {
        SceneHarnessOptions options = RuddermoorOptions();
        UseRuddermoorValues(options, lines);
        Load(options);
    }

    Ogre::SceneManager* Scene() const { return m_Mill->sceneManager; }
    Ogre::Entity* Entity(const std::string& name) const { return Scene()->getEntity(name); }
    void Set(const std::string& key, float value) { m_Mill->tuning.SetParameter(key, value); }
    std::vector<CUnit*> Units() const
    {
        std::vector<CUnit*> units;
        for (const TUnitEntities& record : m_Mill->GetUnitEntities())
            units.push_back(record.unit);
        return units;
    }

    HostedRuddermoor* m_Mill = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
};
}

TEST(WheelLightmapFramesTest, TheFlipbookRunsBackwardsAsTheWheelTurns)
{
    const struct
    {
        float angle;
        uint32_t current;
        uint32_t next;
        float factor;
    } cases[] = {
        {1.0f, 14, 13, 0.5465f},
        {0.1f, 0, 15, 0.2546f},
        // Below zero the whole frames wrap as unsigned values and no blend is made.
        {-1.0f, 2, 1, 0.0f},
        // A whole turn more shows the same.
        {1.0f + kTwoPi, 14, 13, 0.5465f},
    };
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(expected.angle);
        const Villages::WheelLightmapFrames frames = Villages::WheelLightmapFrames::At(expected.angle, 16);
        EXPECT_EQ(expected.current, frames.current);
        EXPECT_EQ(expected.next, frames.next);
        EXPECT_NEAR(expected.factor, frames.factor, 0.001f);
    }
}

TEST_F(RuddermoorSceneTest, RunsWithoutErrorsAndHidesWhatLiesUnderwater)
{
    m_Harness->Frame(10);
    EXPECT_TRUE(m_Harness->Log().LinesStartingWith("Exception").empty());
    EXPECT_TRUE(m_Harness->Log().LinesStartingWith("Error").empty());
    // The node "Mill_underwater01" hides the millstone below it.
    EXPECT_FALSE(Entity("Millstone_sunken01")->isVisible());
    EXPECT_TRUE(Entity("Mill01")->isVisible());
}

TEST_F(RuddermoorSceneTest, TheWheelTurnsByItsPeriodWhileItsLightmapsFollow)
{
    const CRotationModifier& rotation = m_Mill->GetWheelRotation();
    EXPECT_FLOAT_EQ(-kTwoPi / 8.0f, rotation.m_Clock.speed) << "one turn in 8 s, negative";
    Set("Wheel.RotationPeriod", 0.0f);
    EXPECT_FLOAT_EQ(kTwoPi / 0.0001f, rotation.m_Clock.speed) << "the shortest period, positive";
    EXPECT_FALSE(rotation.m_Paused);
    Set("Wheel.RotationPeriod", -8.0f);

    m_Harness->Frame(17);
    const float angle = rotation.m_Angle;
    ASSERT_NE(0.0f, angle);
    const Villages::WheelLightmapFrames expected = Villages::WheelLightmapFrames::At(angle, 16);
    Ogre::Pass* rim = RuddermoorFirstPass(Entity("Wheel01"));
    const Ogre::TextureUnitState* lightmap = rim->getTextureUnitState("Lightmap");
    ASSERT_EQ(16u, lightmap->getNumFrames());
    EXPECT_EQ(expected.current, lightmap->getCurrentFrame());
    EXPECT_EQ(lightmap->getFrameTextureName(expected.next), rim->getTextureUnitState("NextLightmap")->getTextureName());
    EXPECT_NEAR(expected.factor, FragmentConstant(rim, "TextureAnimFactor"), 1e-5f);
    for (const char* side : {"Wheel_side01", "Wheel_side02"})
    {
        SCOPED_TRACE(side);
        EXPECT_FLOAT_EQ(-angle, RuddermoorFirstPass(Entity(side))->getTextureUnitState("Lightmap")->getTextureRotate().valueRadians());
    }
}

TEST_F(RuddermoorSceneTest, AWheelWithoutALightmapTurnsButSetsNoFrames)
{
    Ogre::Pass* rim = RuddermoorFirstPass(Entity("Wheel01"));
    rim->removeTextureUnitState(rim->getTextureUnitStateIndex(rim->getTextureUnitState("Lightmap")));
    const std::string next = rim->getTextureUnitState("NextLightmap")->getTextureName();
    const float before = m_Mill->GetWheelRotation().m_Angle;
    m_Harness->Frame(5);
    EXPECT_NE(before, m_Mill->GetWheelRotation().m_Angle);
    EXPECT_EQ(next, rim->getTextureUnitState("NextLightmap")->getTextureName());
    EXPECT_NE(0.0f, RuddermoorFirstPass(Entity("Wheel_side01"))->getTextureUnitState("Lightmap")->getTextureRotate().valueRadians());
}

// The rim's baked light lies where the wheel's face shows it (the mesh's
// second texture set), not where its boards take their wood: under a
// lightmap lit only on the ring the rim covers on the face, the whole rim
// shows as lit as under a plain white one, at whatever angle the wheel
// stands. The rim's own picture is plain red, which nothing else shows.
TEST_F(RuddermoorSceneTest, TheRimTakesItsLightFromWhereTheFaceShowsIt)
{
    Set("Wheel.RotationPeriod", 1.0e9f);
    Ogre::Entity* rim = Entity("Wheel01");
    for (const auto& [name, object] : Scene()->getMovableObjects("Entity"))
        object->setVisible(object == rim);
    // Seen once the scene has faded in.
    for (int frame = 0; frame < 600 && !m_Mill->canPauseWhenStopped(); ++frame)
        m_Harness->Frame();
    const auto texture = [](const std::string& name, const std::function<Ogre::ColourValue(float, float)>& colour) {
        Ogre::Image image = PatternImage(64, colour);
        return Ogre::TextureManager::getSingleton().loadImage(name, Ogre::RGN_DEFAULT, image);
    };
    const Ogre::TexturePtr white = texture("Rim White", [](float, float) { return Ogre::ColourValue::White; });
    const Ogre::TexturePtr red = texture("Rim Red", [](float, float) { return Ogre::ColourValue::Red; });
    // The rim runs from 0.4 to 0.55 of the face's width from its middle.
    const Ogre::TexturePtr ring = texture("Rim Ring", [](float u, float v) {
        const float reach = std::hypot(u - 0.5f, v - 0.5f);
        return reach > 0.37f && reach < 0.58f ? Ogre::ColourValue::White : Ogre::ColourValue::Black;
    });
    const auto litPixels = [&](const Ogre::TexturePtr& light) {
        for (Ogre::SubEntity* subEntity : rim->getSubEntities())
        {
            Ogre::Pass* pass = subEntity->getMaterial()->getTechnique(0)->getPass(0);
            pass->getTextureUnitState("Diffuse")->setTexture(red);
            pass->getTextureUnitState("Lightmap")->setTexture(light);
            pass->getTextureUnitState("NextLightmap")->setTexture(light);
        }
        m_Harness->Frame(2);
        const std::vector<uint8_t>& pixels = m_Harness->Pixels(0);
        size_t lit = 0;
        for (size_t at = 0; at + 3 < pixels.size(); at += 4)
            lit += pixels[at] > 150 && pixels[at + 1] < 80 && pixels[at + 2] < 80;
        return lit;
    };
    const size_t plain = litPixels(white);
    ASSERT_GT(plain, 200u) << "the camera sees the wheel";
    EXPECT_GE(litPixels(ring), plain * 9 / 10);
}

// The high water is brought up to date before the low one, in every window
// of a frame: each water's passes alone draw its hidden bed, and the beds
// are asked for their lights in that order.
TEST_F(RuddermoorSceneTest, TheHighWaterIsUpdatedBeforeTheLowInEveryWindow)
{
    SceneHarnessOptions options = RuddermoorOptions();
    options.windows = 2;
    Load(options);
    struct Order : Ogre::MovableObject::Listener
    {
        const Ogre::LightList* objectQueryLights(const Ogre::MovableObject* object) override
        {
            if (seen.empty() || seen.back() != object->getName())
                seen.push_back(object->getName());
            return nullptr;
        }
        std::vector<std::string> seen;
    } order;
    for (const char* bed : {"Underwater_high_Bed01", "Underwater_low_Bed01"})
        Entity(bed)->setListener(&order);
    m_Harness->Frame(3);
    for (const char* bed : {"Underwater_high_Bed01", "Underwater_low_Bed01"})
        Entity(bed)->setListener(nullptr);
    std::vector<std::string> expected;
    for (int update = 0; update < 3 * 2; ++update)
        expected.insert(expected.end(), {"Underwater_high_Bed01", "Underwater_low_Bed01"});
    EXPECT_EQ(expected, order.seen);
}

TEST_F(RuddermoorSceneTest, TheBoatRocksAndItsWaterClipWritesOnlyDepthBeforeTheWater)
{
    ASSERT_EQ(1u, m_Mill->GetBoat().GetRotations().size());
    Ogre::Entity* clip = Entity("Boat_waterclip01");
    EXPECT_EQ(51, clip->getRenderQueueGroup());
    EXPECT_EQ(52, Entity("Water_low01")->getRenderQueueGroup());
    Ogre::Pass* pass = RuddermoorFirstPass(clip);
    EXPECT_FALSE(pass->getColourWriteEnabled());
    EXPECT_EQ(Ogre::CULL_NONE, pass->getCullingMode());
    const Ogre::Vector3 before = Scene()->getSceneNode("Boat01")->getPosition();
    m_Harness->Frame(30);
    EXPECT_NE(before, Scene()->getSceneNode("Boat01")->getPosition());
}

TEST_F(RuddermoorSceneTest, PeopleOfOneNameShareTheirSpeedsAndWalkAndRunByThem)
{
    const std::vector<CUnit*> units = Units();
    ASSERT_EQ(2u, units.size());
    Set("Units.People.Speeds.Peasant_woman01", 40.0f);
    Set("Units.People.OrigSpeeds.Peasant_woman01", 80.0f);
    for (CUnit* unit : units)
    {
        EXPECT_EQ(40.0f, unit->GetSpeed());
        for (const char* stride : {"Walk", "Run"})
        {
            SCOPED_TRACE(stride);
            ASSERT_NE(nullptr, unit->GetAnimationController().FindAnimation(stride));
            EXPECT_FLOAT_EQ(0.5f, unit->GetAnimationController().FindAnimation(stride)->Speed);
        }
    }
    // Their tools draw over the hands that hold them.
    for (const char* tool : {"Axe01", "Peasant woman01_broom01"})
    {
        SCOPED_TRACE(tool);
        EXPECT_FLOAT_EQ(-100.0f, RuddermoorFirstPass(Entity(tool))->getDepthBiasConstant());
    }
    // Each accessory wears a material of its own (which its shadow volume record copies again).
    EXPECT_EQ(0u, Entity("Axe01")->getSubEntity(0)->getMaterialName().rfind("Tool 01_Axe01", 0));
}

TEST_F(RuddermoorSceneTest, HiddenPeopleStayHiddenAndStillUntilTheScriptShowsThemAgain)
{
    m_Harness->Frame(5);
    m_Mill->SetUnitsVisible(false);
    m_Harness->Frame();
    const std::vector<CUnit*> units = Units();
    std::vector<Ogre::Vector3> places;
    for (CUnit* unit : units)
    {
        EXPECT_FALSE(unit->GetEntity()->isVisible());
        places.push_back(unit->GetEntity()->getParentSceneNode()->_getDerivedPosition());
    }
    m_Harness->Frame(10);
    for (size_t i = 0; i < units.size(); ++i)
        EXPECT_EQ(places[i], units[i]->GetEntity()->getParentSceneNode()->_getDerivedPosition()) << "not updated";

    m_Mill->SetUnitsVisible(true);
    m_Harness->Frame();
    for (CUnit* unit : units)
        EXPECT_TRUE(unit->GetEntity()->isVisible()) << "the script's camera change shows them";
}

TEST_F(RuddermoorSceneTest, ShadowVolumeGroupsFollowTheBoxKindsTheSceneHas)
{
    const struct
    {
        std::set<std::string> without;
        size_t groups;
    } cases[] = {
        {{}, 2},
        // Group 0 stays empty but is counted.
        {{"Shadow_box01"}, 2},
        {{"House_box01"}, 1},
    };
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(expected.groups);
        Load(RuddermoorOptions(RuddermoorKitWithout(expected.without)));
        EXPECT_EQ(expected.groups, m_Mill->GetShadowVolumes()->GetGroups().size());
    }
    // The kit's values reach each group; a change reaches its own group only.
    Load();
    CShadowVolumes* volumes = m_Mill->GetShadowVolumes();
    EXPECT_FLOAT_EQ(1.0f, volumes->GetFadeTime(0));
    EXPECT_FLOAT_EQ(0.5f, volumes->GetFadeTime(1));
    Set("ShadowVolumes.FadeTime_02", 3.0f);
    EXPECT_FLOAT_EQ(3.0f, volumes->GetFadeTime(1));
    EXPECT_FLOAT_EQ(1.0f, volumes->GetFadeTime(0));
}

TEST_F(RuddermoorSceneTest, PeopleCastShadowsThatAFrameAfterARemovedWindowSkips)
{
    const ProjectedShadowPass* pass = m_Mill->GetShadowPass();
    ASSERT_NE(nullptr, pass);
    ASSERT_TRUE(pass->IsActive());
    EXPECT_TRUE(Scene()->hasEntity("Ground01_shadow"));
    EXPECT_EQ(Entity("Ground01")->getRenderQueueGroup() + 1, Entity("Ground01_shadow")->getRenderQueueGroup());

    // White in the shadow texture survives a frame that skips the pass.
    const Ogre::TexturePtr texture = pass->GetTexture();
    const size_t width = texture->getWidth();
    const size_t height = texture->getHeight();
    std::vector<uint8_t> white(width * height * 4, 255);
    const auto paintWhite = [&] {
        texture->getBuffer()->blitFromMemory(Ogre::PixelBox(width, height, 1, Ogre::PF_BYTE_RGBA, white.data()));
    };
    const auto centreIsWhite = [&] {
        std::vector<uint8_t> texels(width * height * 4);
        texture->getBuffer()->blitToMemory(Ogre::PixelBox(width, height, 1, Ogre::PF_BYTE_RGBA, texels.data()));
        const size_t at = (height / 2 * width + width / 2) * 4;
        return texels[at] == 255 && texels[at + 1] == 255 && texels[at + 2] == 255;
    };
    paintWhite();
    const float angle = m_Mill->GetWheelRotation().m_Angle;
    m_Mill->windowsChanged = true;
    m_Harness->Frame();
    EXPECT_TRUE(centreIsWhite()) << "no shadow pass";
    EXPECT_NE(angle, m_Mill->GetWheelRotation().m_Angle) << "the wheel turns all the same";
    m_Harness->Frame();
    EXPECT_FALSE(centreIsWhite()) << "the pass clears to grey again";
}

TEST_F(RuddermoorSceneTest, AShadowTextureOfNoPowerOfTwoDrawsNoShadows)
{
    LoadWithValues("Shadow.Texture.Width 300\n");
    ASSERT_NE(nullptr, m_Mill->GetShadowPass());
    EXPECT_FALSE(m_Mill->GetShadowPass()->IsActive());
    m_Harness->Frame(3);
    EXPECT_TRUE(m_Harness->Log().LinesStartingWith("Exception").empty());
}

TEST_F(RuddermoorSceneTest, EachWaterMirrorsWithItsOwnListsAndEnvironment)
{
    const WatermillWater& high = m_Mill->GetWater(0);
    const WatermillWater& low = m_Mill->GetWater(1);
    ASSERT_TRUE(high.IsInitialized());
    ASSERT_TRUE(low.IsInitialized());
    const auto environment = [](const WatermillWater& water, int level) {
        return water.GetMaterial(level)->getTechnique(0)->getPass(0)->getTextureUnitState("Environment")->getTextureName();
    };
    // The programs look the pictures up as cube maps: each is shown as the cube made from it.
    EXPECT_EQ("Environment.dds/Cube", environment(high, 0));
    EXPECT_EQ("Environment_high01.dds/Cube", environment(high, 2));
    EXPECT_EQ("Environment.dds/Cube", environment(low, 2));

    // The low list names its own pattern: hidden, and listed by the line and by the pattern.
    Ogre::Entity* bed = Entity("Underwater_low_Bed01");
    EXPECT_FALSE(bed->isVisible());
    EXPECT_EQ(2u, RuddermoorCount(low.underwaterObjects, bed));
    EXPECT_EQ(1u, RuddermoorCount(low.underwaterObjects, Entity("River_stone01")));
    EXPECT_TRUE(Entity("River_stone01")->isVisible());
    EXPECT_EQ(1u, RuddermoorCount(high.underwaterObjects, Entity("Underwater_high_Bed01")));
    EXPECT_EQ(1u, RuddermoorCount(low.abovewaterObjects, Entity("Wheel01")));
    EXPECT_FALSE(m_Mill->GetSkyboxEntities().empty());
    EXPECT_EQ(m_Mill->GetSkyboxEntities(), high.skyObjects);

    // The falls and the race: queue 59, foam after the surfaces; what lies under them.
    const Waterfall& falls = m_Mill->GetWaterfall();
    EXPECT_EQ(3u, falls.GetWaterfallEntities().size());
    EXPECT_EQ(2u, falls.GetFoamEntities().size());
    for (const char* name : {"Waterfall01", "Water_middle_foam01"})
        EXPECT_EQ(59, Entity(name)->getRenderQueueGroup()) << name;
    EXPECT_EQ(1u, RuddermoorCount(falls.refractionObjects, Entity("Weir01")));
    EXPECT_EQ(1u, RuddermoorCount(falls.refractionObjects, Entity("Underwater_middle01")));
    EXPECT_FALSE(Entity("Underwater_middle01")->isVisible());
}

TEST_F(RuddermoorSceneTest, TheLowWaterMirrorsACubeAboveItOnlyWhileItIsListed)
{
    // A pale cube over the river in front of the first camera.
    Ogre::Entity* cube = Scene()->createEntity("Mirrored_cube01", Ogre::SceneManager::PT_CUBE);
    cube->setMaterialName("Wall 01");
    Ogre::SceneNode* node = Scene()->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(-550, 1500, 200));
    node->setScale(3, 3, 3);
    node->attachObject(cube);
    const Ogre::TexturePtr reflection = m_Mill->GetWater(1).GetReflectionTexture();
    ASSERT_TRUE(reflection);
    // Pixels of the reflection warmer than the sky and the grass.
    const auto paleTexels = [&] {
        const size_t width = reflection->getWidth();
        const size_t height = reflection->getHeight();
        std::vector<uint8_t> texels(width * height * 4);
        reflection->getBuffer()->blitToMemory(Ogre::PixelBox(width, height, 1, Ogre::PF_BYTE_RGBA, texels.data()));
        size_t pale = 0;
        for (size_t at = 0; at < texels.size(); at += 4)
            pale += texels[at] > 150 && texels[at] > texels[at + 2] + 20 && texels[at + 1] > texels[at + 2] + 10;
        return pale;
    };
    m_Harness->Frame(2);
    const size_t unlisted = paleTexels();
    m_Mill->m_water[1].abovewaterObjects.push_back(cube);
    m_Harness->Frame(2);
    EXPECT_GT(paleTexels(), unlisted + 100);
}

TEST_F(RuddermoorSceneTest, AMissingLevelListEndsTheSetUp)
{
    m_Harness.reset();
    m_Mill = new HostedRuddermoor();
    m_Harness = LoadRuddermoor(m_Mill, RuddermoorOptions(RuddermoorKitWithout({}, {"AbovewaterObjects_low.txt"})));
    EXPECT_EQ(nullptr, m_Harness);
}

TEST_F(RuddermoorSceneTest, SplashesComeFromEachGroupUpToItsFirstIncompletePointInOneColour)
{
    const auto& systems = m_Mill->GetWaterParticles().GetSystems();
    ASSERT_EQ(2u, systems.size()) << "groups 01 and 02; 04 follows a gap";
    EXPECT_EQ(2u, systems[0]->emitter.GetPath().points.size());
    EXPECT_EQ(1u, systems[1]->emitter.GetPath().points.size());
    const Ogre::MaterialPtr& drops = systems[0]->renderer.material;
    ASSERT_TRUE(drops);
    const Ogre::GpuProgramPtr& program = drops->getTechnique(0)->getPass(0)->getVertexProgram();
    EXPECT_NE(std::string::npos, program->getParameter("preprocessor_defines").find("USE_ONE_COLOR=1"));
}

TEST_F(RuddermoorSceneTest, ItMayPauseOnlyOnceTheFirstFadeInIsOver)
{
    m_Harness->Frame();
    EXPECT_FALSE(m_Mill->canPauseWhenStopped());
    for (int frame = 0; frame < 600 && !m_Mill->canPauseWhenStopped(); ++frame)
        m_Harness->Frame();
    EXPECT_TRUE(m_Mill->canPauseWhenStopped());
}
