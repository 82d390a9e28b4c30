// The globe's billboards: the list they are kept in, the blend toward the
// view and the three ways a node turns to its camera.
#include "Orbelline/Scene/BillBoard.h"

#include <HeadlessSceneRoot.h>
#include <LogCapture.h>
#include <VectorExpectations.h>

#include <CGlobalTimer.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <memory>

using Orbelline3D::CBillBoard;

namespace
{
const float kStep = 0.1f;

class BillBoardTest : public ::testing::Test
{
protected:
    BillBoardTest()
    {
        m_Clock.fixedStep = kStep;
        m_Camera = Scene()->getRootSceneNode()->createChildSceneNode("Camera");
    }

    Ogre::SceneManager* Scene() const { return m_Root.GetSceneManager(); }

    Ogre::SceneNode* MakeNode(const std::string& name, const Ogre::Quaternion& orientation = Ogre::Quaternion::IDENTITY)
    {
        Ogre::SceneNode* node = Scene()->getRootSceneNode()->createChildSceneNode(name);
        node->setOrientation(orientation);
        return node;
    }

    // One frame: the engine clock moves by the step, the billboards follow.
    void Frame(int count = 1)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            m_Clock.Update();
            m_BillBoard.Update();
        }
    }

    HeadlessSceneRoot m_Root;
    Ogre::Timer m_Timer;
    CGlobalTimer m_Clock{&m_Timer};
    CBillBoard m_BillBoard;
    Ogre::SceneNode* m_Camera = nullptr;
};

Ogre::Quaternion Turn(float degrees, const Ogre::Vector3& axis)
{
    return Ogre::Quaternion(Ogre::Degree(degrees), axis);
}
}

TEST_F(BillBoardTest, ANodeIsListedOnceAndRemovedByNameWithEveryTwin)
{
    LogCapture log;
    Ogre::SceneNode* symbol = MakeNode("Symbol");
    m_BillBoard.Add(symbol, m_Camera, CBillBoard::kFaceCamera);
    m_BillBoard.Add(symbol, m_Camera, CBillBoard::kTurnAboutAxis);
    EXPECT_EQ(1u, m_BillBoard.GetCount());
    EXPECT_TRUE(log.Contains("CBillBoard::Add(): Symbol already added."));

    m_BillBoard.Add(nullptr, m_Camera, CBillBoard::kFaceCamera);
    m_BillBoard.Add(MakeNode("Lonely"), nullptr, CBillBoard::kFaceCamera);
    EXPECT_EQ(1u, m_BillBoard.GetCount()) << "null node or camera: nothing added";

    // Two nodes of one name (made outside the scene manager, which keeps names unique).
    std::unique_ptr<Ogre::SceneNode> label(new Ogre::SceneNode(Scene(), "Label"));
    std::unique_ptr<Ogre::SceneNode> twin(new Ogre::SceneNode(Scene(), "Label"));
    m_BillBoard.Add(label.get(), m_Camera, CBillBoard::kLieWithView);
    m_BillBoard.Add(twin.get(), m_Camera, CBillBoard::kLieWithView);
    m_BillBoard.Add(MakeNode("Marker"), m_Camera, CBillBoard::kFaceCamera);
    m_BillBoard.Remove("Label");
    EXPECT_EQ(2u, m_BillBoard.GetCount());

    // The others keep turning: the marker faces the camera after a frame.
    Scene()->getSceneNode("Marker")->setPosition(0, 0, 0);
    m_Camera->setPosition(0, 0, 10);
    Frame();
    const Ogre::Quaternion marker = Scene()->getSceneNode("Marker")->getOrientation();
    ExpectVectorNear(Ogre::Vector3::UNIT_Z, marker * Ogre::Vector3::NEGATIVE_UNIT_Y);
}

// A change of 1 takes the blend time at the clock's speed (to within a
// frame), and the billboard animates until the factor equals its target.
TEST_F(BillBoardTest, TheBlendMovesByTheFrameTimeOverTheBlendTime)
{
    m_Clock.fixedStep = 0.01f;
    const struct
    {
        float speed;
        float seconds;
    } cases[] = {{1.0f, 0.3f}, {0.5f, 0.6f}, {2.0f, 0.15f}};
    for (const auto& test : cases)
    {
        CBillBoard billBoard;
        billBoard.clock.speed = test.speed;
        billBoard.blendTarget = 0.0f;
        int frames = 0;
        while (billBoard.IsAnimating() && frames < 1000)
        {
            m_Clock.Update();
            billBoard.Update();
            ++frames;
            EXPECT_GE(billBoard.blendFactor, 0.0f);
        }
        EXPECT_NEAR(test.seconds, frames * 0.01f, 0.0101f) << "speed " << test.speed;
        EXPECT_EQ(0.0f, billBoard.blendFactor);
        EXPECT_FALSE(billBoard.HasMovingObjects());
    }
}

TEST_F(BillBoardTest, EachModeTurnsItsAxesTowardTheCamera)
{
    // Full billboard: -Y at the camera.
    Ogre::SceneNode* symbol = MakeNode("Symbol", Turn(30, Ogre::Vector3::UNIT_X));
    symbol->setPosition(1, 1, 1);
    m_Camera->setPosition(11, 6, 1);
    m_BillBoard.Add(symbol, m_Camera, CBillBoard::kFaceCamera);

    // Turning about its own axis: a node standing with Z along -Y points
    // +Y toward the camera across that axis, added orientation kept otherwise.
    Ogre::SceneNode* marker = MakeNode("Marker", Turn(90, Ogre::Vector3::UNIT_X));
    marker->setPosition(6, 9, 1);
    m_BillBoard.Add(marker, m_Camera, CBillBoard::kTurnAboutAxis);

    Frame(2);
    ExpectVectorNear(Ogre::Vector3(10, 5, 0).normalisedCopy(),
                     symbol->getOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Y);
    ExpectVectorNear(Ogre::Vector3::UNIT_X, marker->getOrientation() * Ogre::Vector3::UNIT_Y);
    ExpectVectorNear(Ogre::Vector3::NEGATIVE_UNIT_Y, marker->getOrientation() * Ogre::Vector3::UNIT_Z);
}

// A lying label turns in its plane with the camera's up, or with its forward
// when the camera looks along the label's axis; the blend factor says how far.
TEST_F(BillBoardTest, ALyingLabelFollowsTheViewAsFarAsTheBlendSays)
{
    Ogre::SceneNode* label = MakeNode("Label");
    m_BillBoard.Add(label, m_Camera, CBillBoard::kLieWithView);
    const struct
    {
        Ogre::Quaternion view;
        float blend;
        Ogre::Vector3 down;
        const char* what;
    } cases[] = {
        {Turn(-90, Ogre::Vector3::UNIT_Z), 1.0f, Ogre::Vector3::UNIT_X, "up (1, 0, 0)"},
        {Turn(-90, Ogre::Vector3::UNIT_Z) * Turn(30, Ogre::Vector3::UNIT_X), 1.0f, Ogre::Vector3::UNIT_X,
         "up tilted 30 degrees toward the axis, projected"},
        {Turn(-90, Ogre::Vector3::UNIT_Z) * Turn(90, Ogre::Vector3::UNIT_X), 1.0f, Ogre::Vector3::UNIT_X,
         "from above: up on the axis, forward (1, 0, 0)"},
        {Turn(-90, Ogre::Vector3::UNIT_Z) * Turn(85, Ogre::Vector3::UNIT_X), 1.0f, Ogre::Vector3::UNIT_X,
         "up 5 degrees off the axis: still the forward"},
        {Turn(-90, Ogre::Vector3::UNIT_Z), 0.0f, Ogre::Vector3::NEGATIVE_UNIT_Y, "blend 0: as added"},
        {Turn(-90, Ogre::Vector3::UNIT_Z), 0.5f, Ogre::Vector3(1, -1, 0).normalisedCopy(), "blend 0.5: half way"},
    };
    for (const auto& test : cases)
    {
        m_Camera->setOrientation(test.view);
        m_BillBoard.blendFactor = m_BillBoard.blendTarget = test.blend;
        Frame();
        SCOPED_TRACE(test.what);
        ExpectVectorNear(test.down, label->getOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Y, 1e-4f);
        ExpectVectorNear(Ogre::Vector3::UNIT_Z, label->getOrientation() * Ogre::Vector3::UNIT_Z, 1e-4f);
    }
}
