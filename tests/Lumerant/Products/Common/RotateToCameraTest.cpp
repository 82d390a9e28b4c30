#include "FrameworkScene.h"

#include <Common/Modifiers/CRotateToCameraModifier.h>

#include <CGlobalTimer.h>
#include <HeadlessSceneRoot.h>
#include <LogCapture.h>
#include <RandomGenerators.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

// A skull node at the origin whose local X axis turns onto the camera (its Y
// axis stays level), with the engine clock stepped by the test and a camera
// placed by it. The skull's pose is reset before each frame, as its
// animation would.
class RotateToCameraTest : public ::testing::Test
{
protected:
    RotateToCameraTest()
    {
        m_Clock = std::make_unique<CGlobalTimer>(Ogre::Root::getSingleton().getTimer());
        SharedRandom().seed(9u);
        m_Skull = Scene()->getRootSceneNode()->createChildSceneNode("Skull");
        m_Camera = Scene()->createCamera("Camera");
        Scene()->getRootSceneNode()->createChildSceneNode("CameraNode")->attachObject(m_Camera);
        m_Modifier = std::make_unique<CRotateToCameraModifier>(Ogre::Vector3::UNIT_X, Ogre::Vector3::UNIT_Y);
    }
    ~RotateToCameraTest() override { SharedRandom().seed(5489u); }

    Ogre::SceneManager* Scene() const { return m_Root.GetSceneManager(); }

    void Link(const std::string& values)
    {
        std::string rest = values;
        while (!rest.empty())
        {
            const size_t end = rest.find(';');
            const std::string pair = rest.substr(0, end);
            const size_t equals = pair.find('=');
            m_Tuning.SetParameter("Skull." + pair.substr(0, equals), std::stof(pair.substr(equals + 1)));
            rest = end == std::string::npos ? "" : rest.substr(end + 1);
        }
        m_Modifier->AddToTuningControl(&m_Tuning, "Skull");
    }

    void PlaceCamera(const Ogre::Vector3& position) { m_Camera->getParentSceneNode()->setPosition(position); }

    void Frame(double seconds = 0.1)
    {
        m_Clock->total += seconds;
        m_Clock->delta = static_cast<float>(seconds);
        m_Skull->setOrientation(Ogre::Quaternion::IDENTITY);
        m_Modifier->SetCamera(m_Camera);
        m_Modifier->Modify(m_Skull);
    }

    // Where the skull's look axis points in the world.
    Ogre::Vector3 LookDirection() const { return m_Skull->getOrientation() * Ogre::Vector3::UNIT_X; }

    HeadlessSceneRoot m_Root;
    LogCapture m_Log;
    std::unique_ptr<CGlobalTimer> m_Clock;
    TuningControl m_Tuning;
    Ogre::SceneNode* m_Skull = nullptr;
    Ogre::Camera* m_Camera = nullptr;
    std::unique_ptr<CRotateToCameraModifier> m_Modifier;
};

TEST_F(RotateToCameraTest, WithoutACameraNothingChanges)
{
    Link("WaitTimeMin=0;WaitTimeMax=0");
    PlaceCamera(Ogre::Vector3(0, 5, 0));
    const float counter = m_Modifier->GetLookCounter();
    m_Clock->total += 1.0;
    m_Modifier->SetCamera(nullptr);
    m_Modifier->Modify(m_Skull);
    EXPECT_EQ(counter, m_Modifier->GetLookCounter());
    EXPECT_EQ(0.0f, m_Modifier->GetTurnAmount());
    EXPECT_EQ(Ogre::Quaternion::IDENTITY, m_Skull->getOrientation());
}

TEST_F(RotateToCameraTest, TheSkullWaitsTurnsHoldsAndTurnsBack)
{
    Link("WaitTimeMin=1;WaitTimeMax=1;LookTimeMin=2;LookTimeMax=2;AngleSpeed=240;ViewAngle=100");
    PlaceCamera(Ogre::Vector3(0, 5, 0));
    EXPECT_FLOAT_EQ(-1.0f, m_Modifier->GetLookCounter());
    EXPECT_FLOAT_EQ(2.0f, m_Modifier->GetLookDuration());
    int calls = 0;
    m_Modifier->SetStartCallback([this, &calls](Ogre::Node* node) {
        EXPECT_EQ(m_Skull, node);
        ++calls;
    });

    // A second of waiting, then 90 degrees at 240 degrees per second.
    for (int i = 0; i < 3; ++i)
        Frame(0.25);
    EXPECT_EQ(0.0f, m_Modifier->GetTurnAmount());
    EXPECT_EQ(0, calls);
    Frame(0.25);
    EXPECT_NEAR(2.0f / 3.0f, m_Modifier->GetTurnAmount(), 1e-5f);
    EXPECT_EQ(1, calls);
    Frame(0.25);
    EXPECT_EQ(1.0f, m_Modifier->GetTurnAmount());
    EXPECT_TRUE(LookDirection().positionEquals(Ogre::Vector3::UNIT_Y, 1e-3f)) << LookDirection();
    EXPECT_TRUE((m_Skull->getOrientation() * Ogre::Vector3::UNIT_Y).positionEquals(-Ogre::Vector3::UNIT_X, 1e-3f))
        << "the side axis stays level";

    // Held for the look's two seconds, then back at the same speed.
    for (int i = 0; i < 6; ++i)
        Frame(0.25);
    EXPECT_EQ(1.0f, m_Modifier->GetTurnAmount());
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(0.0f, m_Modifier->GetTurnAmount());
    EXPECT_EQ(Ogre::Quaternion::IDENTITY, m_Skull->getOrientation());
    EXPECT_FLOAT_EQ(-1.0f, m_Modifier->GetLookCounter()) << "a new wait has begun";
    for (int i = 0; i < 12; ++i)
        Frame(0.25);
    EXPECT_EQ(2, calls) << "the callback runs once per look";
}

TEST_F(RotateToCameraTest, ACameraExactlyAtTheDistanceOrTheViewAngleIsOutOfRange)
{
    Link("CameraDistance=10;WaitTimeMin=0;WaitTimeMax=0");
    PlaceCamera(Ogre::Vector3(10, 0, 0));
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(0.0f, m_Modifier->GetTurnAmount());
    EXPECT_EQ(Ogre::Quaternion::IDENTITY, m_Skull->getOrientation());

    // On the look axis the angle is 0, which a view angle of 0 does not take.
    m_Tuning.SetParameter("Skull.CameraDistance", 100.0f);
    m_Tuning.SetParameter("Skull.ViewAngle", 0.0f);
    Frame();
    EXPECT_EQ(0.0f, m_Modifier->GetTurnAmount());
    m_Tuning.SetParameter("Skull.ViewAngle", 1.0f);
    Frame();
    EXPECT_EQ(1.0f, m_Modifier->GetTurnAmount());
}

TEST_F(RotateToCameraTest, AtAngleZeroATurnCompletesInOneFrameAndAFrameWithoutTimeMakesNoStep)
{
    Link("WaitTimeMin=0;WaitTimeMax=0;LookTimeMin=1;LookTimeMax=1;LookSeveralTimes=0");
    PlaceCamera(Ogre::Vector3(5, 0, 0));
    int calls = 0;
    m_Modifier->SetStartCallback([&calls](Ogre::Node*) { ++calls; });
    Frame(0.0);
    EXPECT_EQ(0.0f, m_Modifier->GetTurnAmount());
    EXPECT_EQ(1, calls) << "the turn began, even without a step";
    Frame();
    EXPECT_EQ(1.0f, m_Modifier->GetTurnAmount());
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(0.0f, m_Modifier->GetTurnAmount()) << "after the look, back in one frame";
    // Looking once: at rest while the camera stays.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(0.0f, m_Modifier->GetTurnAmount());
    EXPECT_EQ(1, calls);
    EXPECT_FALSE(std::isnan(m_Skull->getOrientation().w));
}

TEST_F(RotateToCameraTest, HalfATurnTurnsHalfTheWay)
{
    // 60 degrees at 300 degrees per second: half the turn in a tenth of a second.
    Link("WaitTimeMin=0;WaitTimeMax=0;AngleSpeed=300;ViewAngle=90");
    PlaceCamera(Ogre::Vector3(5 * std::cos(Ogre::Math::PI / 3), 5 * std::sin(Ogre::Math::PI / 3), 0));
    Frame();
    EXPECT_NEAR(0.5f, m_Modifier->GetTurnAmount(), 1e-5f);
    Ogre::Radian angle;
    Ogre::Vector3 axis;
    m_Skull->getOrientation().ToAngleAxis(angle, axis);
    EXPECT_NEAR(30.0f, angle.valueDegrees(), 1e-2f);
    EXPECT_TRUE(axis.positionEquals(Ogre::Vector3::UNIT_Z, 1e-4f));
}

TEST_F(RotateToCameraTest, LeavingTheRangeTurnsBackAndRestartsTheWait)
{
    Link("WaitTimeMin=0;WaitTimeMax=0;LookTimeMin=5;LookTimeMax=5;AngleSpeed=1000");
    PlaceCamera(Ogre::Vector3(5, 1, 0));
    Frame();
    Frame();
    EXPECT_EQ(1.0f, m_Modifier->GetTurnAmount());
    PlaceCamera(Ogre::Vector3(-5, 1, 0));
    Frame();
    EXPECT_GT(m_Modifier->GetTurnAmount(), 0.0f);
    Frame();
    EXPECT_EQ(0.0f, m_Modifier->GetTurnAmount());
    EXPECT_FLOAT_EQ(0.0f, m_Modifier->GetLookCounter());
}

// In a running family scene the modifier is one of the application's node
// modifiers, applied after each frame's animations.
class RotateToCameraSceneTest : public ::testing::Test
{
protected:
    void SetUp() override { EnterTestWorkingFolder(); }

    std::unique_ptr<SceneHarness> m_Harness;
};

TEST_F(RotateToCameraSceneTest, TheSceneTurnsAStoneTowardItsCamera)
{
    m_Harness = std::make_unique<SceneHarness>(new FrameworkScene(), FrameworkOptions());
    ASSERT_TRUE(m_Harness->Load());
    BaseApplication* app = m_Harness->App();
    Ogre::SceneNode* stone = app->sceneManager->getEntity("Layered_Stone")->getParentSceneNode();
    const Ogre::Vector3 cameraPosition = stone->_getDerivedPosition() + Ogre::Vector3(1500, -3000, 0);
    app->camera->getParentSceneNode()->setPosition(cameraPosition);

    auto* modifier = new CRotateToCameraModifier(Ogre::Vector3::NEGATIVE_UNIT_Y, Ogre::Vector3::UNIT_X);
    app->tuning.SetParameter("Stone.WaitTimeMin", 0.0f);
    app->tuning.SetParameter("Stone.WaitTimeMax", 0.0f);
    app->tuning.SetParameter("Stone.AngleSpeed", 100000.0f);
    modifier->AddToTuningControl(&app->tuning, "Stone");
    modifier->SetCamera(app->camera);
    app->nodeModifiers.push_back({stone, modifier});

    m_Harness->Frame();
    EXPECT_EQ(1.0f, modifier->GetTurnAmount());
    const Ogre::Vector3 facing = stone->_getDerivedOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Y;
    const Ogre::Vector3 toCamera = (cameraPosition - stone->_getDerivedPosition()).normalisedCopy();
    EXPECT_TRUE(facing.positionEquals(toCamera, 1e-3f)) << facing << " " << toCamera;
    EXPECT_TRUE(m_Harness->Log().LinesStartingWith("Exception").empty());
}
