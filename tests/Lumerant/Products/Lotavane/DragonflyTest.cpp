// The dragonfly: its flight on a box of its own (time stepped by the engine
// clock), the buzz's fall-off, the segment rule, and the pond's dragonfly on
// its kit: the models, their materials, the links and the switch.
#include "Lotavane/Dragonfly/CDragonfly.h"
#include "Lotavane/Dragonfly/CFlyForwardFunctor.h"
#include "Lotavane/Lotavane/Lotavane.h"

#include <CGlobalTimer.h>
#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>
#include <TestRerun.h>

#include <BASSSoundManager.h>
#include <OgreBASSSound.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgrePass.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace Lotavane3D;

namespace
{
std::unique_ptr<SceneHarness> LoadPond(CLotavane* pond, bool sounds = false)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(TestPaths::BinDir() + "/Resources/Lotavane");
    options.options["FishCount"] = "0";
    if (sounds)
    {
        options.recordSound = true;
        options.options["EnableSounds"] = "True";
    }
    pond->underwaterTextureWidth = 256;
    auto harness = std::make_unique<SceneHarness>(pond, options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

// A dragonfly of one bare node over a box 600 by 400 at height 200, with
// values that a case changes.
class DragonflyFlightTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pond = new CLotavane();
        harness = LoadPond(pond);
        ASSERT_TRUE(harness);
        root = pond->sceneManager->getRootSceneNode()->createChildSceneNode();
        dragonfly.models.push_back({root, {root}, Ogre::Vector3::ZERO});
        dragonfly.enabled = true;
        dragonfly.boxMinimum = Ogre::Vector3(-300, -200, 200);
        dragonfly.boxMaximum = Ogre::Vector3(300, 200, 200);
        dragonfly.pointSelector = &forward;
        dragonfly.segmentLengthFrom = dragonfly.segmentLengthTo = 100.0f;
        dragonfly.moveSpeedFrom = dragonfly.moveSpeedTo = 100.0f;
        dragonfly.stayTimeFrom = dragonfly.stayTimeTo = 1.0f;
        dragonfly.turnSpeed = 3.0f;
        dragonfly.timeToDisappear = 1000.0f;
    }

    // Steps of the engine clock, the dragonfly updated after each.
    void Fly(float seconds, Ogre::Camera* camera = nullptr)
    {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 30.0f)); ++i)
        {
            CGlobalTimer::getSingleton().Update();
            dragonfly.Update(camera);
        }
    }

    CLotavane* pond = nullptr;
    std::unique_ptr<SceneHarness> harness;
    Ogre::SceneNode* root = nullptr;
    CFlyForwardFunctor forward;
    CDragonfly dragonfly;
};
}

TEST(DragonflyTest, TheBuzzIsFullNearTheMiddleAndFadesOutBy350)
{
    const struct
    {
        float distance, volume;
    } cases[] = {{0, 1}, {199.9f, 1}, {200, 1}, {250, 0.5f}, {349, 0.0001f}, {350, 0}, {900, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(CDragonfly::VolumeAt(c.distance), c.volume, 0.001f) << c.distance;
}

TEST(DragonflyTest, FlyingForwardTurnsAtMostTheMaximumAngle)
{
    CFlyForwardFunctor forward;
    const Ogre::Vector3 heading(3, 4, 0);
    // No angle: straight on, the length given.
    EXPECT_TRUE(forward(heading, 50.0f).positionEquals(Ogre::Vector3(30, 40, 0), 1e-3f));
    forward.maxAngle = 0.5f;
    float widest = 0.0f;
    for (int i = 0; i < 200; ++i)
    {
        const Ogre::Vector3 next = forward(heading, 10.0f);
        EXPECT_NEAR(next.length(), 10.0f, 1e-3f);
        EXPECT_FLOAT_EQ(next.z, 0.0f);
        widest = std::max(widest, next.angleBetween(heading).valueRadians());
    }
    EXPECT_LE(widest, 0.5f + 1e-4f);
    EXPECT_GT(widest, 0.3f);
}

TEST_F(DragonflyFlightTest, EachUprightSideOfTheBoxIsAnEntryAboutAsOftenAsTheOthers)
{
    int faces[4] = {};
    for (int i = 0; i < 4000; ++i)
    {
        const Ogre::Vector3 p = dragonfly.GetEntryPoint();
        EXPECT_FLOAT_EQ(p.z, 200.0f);
        faces[0] += p.x == -300.0f;
        faces[1] += p.x == 300.0f;
        faces[2] += p.y == -200.0f;
        faces[3] += p.y == 200.0f;
    }
    for (int count : faces)
        EXPECT_NEAR(count, 1000, 120);
}

TEST_F(DragonflyFlightTest, ItEntersFromTheSideHeadsForTheMiddleAndHoversAfterEachSegment)
{
    dragonfly.Appear();
    ASSERT_TRUE(dragonfly.IsActive());
    EXPECT_EQ(dragonfly.State(), "FlyRotate");
    EXPECT_TRUE(root->getPosition().positionEquals(dragonfly.SegmentStart()));
    // The first segment points at the middle of the box.
    const Ogre::Vector3 toMiddle = (Ogre::Vector3(0, 0, 200) - dragonfly.SegmentStart()).normalisedCopy();
    EXPECT_TRUE((dragonfly.SegmentEnd() - dragonfly.SegmentStart()).normalisedCopy().positionEquals(toMiddle, 1e-3f));
    // At most a half turn at 3 radians a second, then one second of flight.
    Fly(2.5f);
    EXPECT_EQ(dragonfly.State(), "Stay");
    EXPECT_TRUE(root->getPosition().positionEquals(dragonfly.SegmentEnd(), 4.0f));
    // The body's forward axis looks along the segment.
    const Ogre::Vector3 facing = root->getOrientation() * Ogre::Vector3::UNIT_Y;
    EXPECT_GT(facing.dotProduct(toMiddle), 0.99f);
    Fly(1.0f);
    EXPECT_EQ(dragonfly.State(), "FlyRotate");
}

TEST_F(DragonflyFlightTest, StandstillValuesKeepItWhereItIs)
{
    // A turn speed of 0: it turns for ever and never sets off.
    dragonfly.turnSpeed = 0.0f;
    dragonfly.Appear();
    Fly(5.0f);
    EXPECT_EQ(dragonfly.FlightPhase(), 0);
    EXPECT_TRUE(root->getPosition().positionEquals(dragonfly.SegmentStart()));
    // No speed: it flies, but stays at the start.
    dragonfly.turnSpeed = 3.0f;
    dragonfly.moveSpeedFrom = dragonfly.moveSpeedTo = 0.0f;
    dragonfly.Disappear();
    dragonfly.Appear();
    Fly(5.0f);
    EXPECT_EQ(dragonfly.FlightPhase(), 1);
    EXPECT_EQ(dragonfly.State(), "FlyRotate");
    EXPECT_TRUE(root->getPosition().positionEquals(dragonfly.SegmentStart()));
}

TEST_F(DragonflyFlightTest, WithoutACameraItLeavesAfterItsTimeAndComesBackAfterThePause)
{
    dragonfly.timeToDisappear = 2.0f;
    dragonfly.appearTimeFrom = dragonfly.appearTimeTo = 1.0f;
    dragonfly.Appear();
    Fly(1.9f);
    EXPECT_TRUE(dragonfly.IsActive());
    Fly(0.3f);
    EXPECT_FALSE(dragonfly.IsActive());
    Fly(1.2f);
    EXPECT_TRUE(dragonfly.IsActive());
}

TEST_F(DragonflyFlightTest, WithoutModelsNoneAppears)
{
    dragonfly.models.clear();
    dragonfly.Appear();
    Fly(1.0f);
    EXPECT_FALSE(dragonfly.IsActive());
    EXPECT_EQ(dragonfly.CurrentRoot(), nullptr);
}

TEST(DragonflySceneTest, ThePondFindsBothModelsAndShadesThemOnce)
{
    auto* pond = new CLotavane();
    auto harness = LoadPond(pond);
    ASSERT_TRUE(harness);
    CDragonfly& dragonfly = pond->Dragonfly();
    ASSERT_EQ(dragonfly.models.size(), 2u);
    EXPECT_EQ(dragonfly.models[1].root->getName(), "Dragonfly_02");
    ASSERT_EQ(dragonfly.models[1].parts.size(), 5u);
    EXPECT_EQ(dragonfly.models[1].parts[3]->getName(), "Dragonfly02_rwing01");
    Ogre::SceneManager* scene = pond->sceneManager;
    Ogre::Entity* body = scene->getEntity("Dragonfly01");
    EXPECT_EQ(body->getRenderQueueGroup(), 70);
    EXPECT_EQ(body->getSubEntity(0)->getMaterialName(), "Dragonfly Body_shader");
    // The kit's picture comes along onto the copy.
    EXPECT_EQ(body->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getTextureUnitState("Diffuse")->getTextureName(),
              "dragonfly_body.png");
    // A change of the body's values shades again without copying again.
    pond->tuning.SetParameter("Bump.Dragonfly_body.SpecularPower", 12.0f);
    pond->tuning.SetParameter("Ambient.r", 0.3f);
    EXPECT_EQ(body->getSubEntity(0)->getMaterialName(), "Dragonfly Body_shader");
    EXPECT_FALSE(Ogre::MaterialManager::getSingleton().resourceExists("Dragonfly Body_shader_shader"));
    const Ogre::GpuProgramParametersSharedPtr fragment =
        body->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getFragmentProgramParameters();
    float power = 0.0f;
    fragment->_readRawConstants(fragment->getConstantDefinition("specularPower").physicalIndex, 1, &power);
    EXPECT_FLOAT_EQ(power, 12.0f);
    // Values read before any flight: the kit's.
    EXPECT_NEAR(pond->FlyForward().maxAngle, 70.0f * 0.017453292f, 1e-5f);
    EXPECT_NEAR(dragonfly.turnSpeed, 240.0f * 0.017453292f, 1e-4f);
    EXPECT_FLOAT_EQ(dragonfly.segmentLengthTo, 260.0f);
}

TEST(DragonflySceneTest, ANewAppearTimeSendsItAwayAndTheSwitchHidesItAndItsBuzz)
{
    if (TestRerun::InANewProcess())
        return;
    auto* pond = new CLotavane();
    auto harness = LoadPond(pond, true);
    ASSERT_TRUE(harness);
    CDragonfly& dragonfly = pond->Dragonfly();
    // The kit's dragonfly comes within 12 seconds.
    for (int frame = 0; frame < 400 && !dragonfly.IsActive(); ++frame)
        harness->Frame();
    ASSERT_TRUE(dragonfly.IsActive());
    harness->Frame();
    Ogre::SceneNode* root = dragonfly.CurrentRoot();
    OgreBASS::CSound* buzz = pond->soundManager->GetSound("dragonfly01");
    EXPECT_EQ(dragonfly.CurrentSound(), buzz);
    EXPECT_TRUE(buzz->IsPlaying());
    Ogre::Entity* body = static_cast<Ogre::Entity*>(
        pond->sceneManager->getSceneNode(root->getName() == "Dragonfly_01" ? "Dragonfly01" : "Dragonfly02")->getAttachedObject(0));
    EXPECT_TRUE(body->isVisible());

    pond->m_dragonfliesOn = false;
    harness->Frame();
    EXPECT_FALSE(body->isVisible());
    EXPECT_FALSE(buzz->IsPlaying());
    EXPECT_TRUE(pond->m_dragonflySoundOn) << "the sound switch stays as the user set it";
    EXPECT_TRUE(dragonfly.IsActive());
    pond->m_dragonfliesOn = true;
    harness->Frame();
    EXPECT_TRUE(body->isVisible());

    pond->tuning.SetParameter("DragonflyAppearTimeFrom", 5.0f);
    EXPECT_FALSE(dragonfly.IsActive());
    EXPECT_FALSE(body->isVisible());
}

TEST(DragonflySceneTest, ItHoversAndTurnsInPlaceWithOnlyItsBodyNoise)
{
    auto* pond = new CLotavane();
    auto harness = LoadPond(pond);
    ASSERT_TRUE(harness);
    CDragonfly& dragonfly = pond->Dragonfly();
    for (int frame = 0; frame < 400 && !dragonfly.IsActive(); ++frame)
        harness->Frame();
    ASSERT_TRUE(dragonfly.IsActive());
    // The kit's body noise is at most 0.6 a side on each axis.
    const float noise = 0.6f * std::sqrt(3.0f) + 0.01f;
    float farthest = 0.0f;
    int stillFrames = 0;
    for (int frame = 0; frame < 300 && dragonfly.IsActive(); ++frame)
    {
        harness->Frame();
        const TDragonflyModel& model = dragonfly.models[dragonfly.CurrentModelIndex()];
        farthest = std::max(farthest, model.root->getPosition().distance(model.position));
        stillFrames += dragonfly.State() == "Stay" || dragonfly.FlightPhase() == 0;
    }
    EXPECT_GT(stillFrames, 30) << "the flight had no hover or turn to look at";
    EXPECT_LE(farthest, noise);
}
