#include <Common/Modifiers/CameraAwareTargetedHeadRotationModifier.h>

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
#include <numeric>

namespace
{
void ExpectRotation(const Ogre::Quaternion& expected, const Ogre::Quaternion& actual, float tolerance)
{
    // q and -q are one rotation.
    const float sign = expected.Dot(actual) < 0.0f ? -1.0f : 1.0f;
    EXPECT_NEAR(expected.w, sign * actual.w, tolerance) << actual;
    EXPECT_NEAR(expected.x, sign * actual.x, tolerance) << actual;
    EXPECT_NEAR(expected.y, sign * actual.y, tolerance) << actual;
    EXPECT_NEAR(expected.z, sign * actual.z, tolerance) << actual;
}

// Reaches the steps of the look that the tests pin down.
class TestHead : public CameraAwareTargetedHeadRotationModifier
{
public:
    using CameraAwareTargetedHeadRotationModifier::CameraAwareTargetedHeadRotationModifier;
    using TargetedHeadRotationModifier::FindTarget;
    using HeadRotationModifier::m_HorizAngleLimit;
    using HeadRotationModifier::m_Looking;
    using HeadRotationModifier::m_TargetPoint;
    using TargetedHeadRotationModifier::m_LowPriorityThreshold;
};
}

// A head node at (-5, 0, 0) facing +X (its X axis forward, Y up), with the
// engine clock stepped by the test.
class HeadRotationTest : public ::testing::Test
{
protected:
    HeadRotationTest()
    {
        m_Clock = std::make_unique<CGlobalTimer>(Ogre::Root::getSingleton().getTimer());
        SharedRandom().seed(3u);
        HeadRotationRandom().seed(4u);
        m_Body = Scene()->getRootSceneNode()->createChildSceneNode("Body", Ogre::Vector3(-5, 0, 0));
        m_Head = m_Body->createChildSceneNode("Head");
        m_Modifier = std::make_unique<TestHead>(m_Head);
    }
    ~HeadRotationTest() override
    {
        HeadRotationModifier::TrackedCamera = nullptr;
        SharedRandom().seed(5489u);
    }

    Ogre::SceneManager* Scene() const { return m_Root.GetSceneManager(); }

    Ogre::SceneNode* Target(const char* name, const Ogre::Vector3& position)
    {
        return Scene()->getRootSceneNode()->createChildSceneNode(name, position);
    }

    void Frame(double seconds = 1.0 / 30.0)
    {
        m_Clock->total += seconds;
        m_Clock->delta = static_cast<float>(seconds);
        m_Modifier->Modify(m_Body);
    }

    HeadlessSceneRoot m_Root;
    LogCapture m_Log;
    std::unique_ptr<CGlobalTimer> m_Clock;
    TuningControl m_Tuning;
    Ogre::SceneNode* m_Body = nullptr;
    Ogre::SceneNode* m_Head = nullptr;
    std::unique_ptr<TestHead> m_Modifier;
};

TEST_F(HeadRotationTest, WithoutTargetsTheHeadLooksAtRandomWithinItsLimits)
{
    for (int look = 0; look < 20; ++look)
    {
        m_Modifier->ChooseNextTarget(m_Head);
        EXPECT_EQ(nullptr, m_Modifier->GetTargetNode());
        EXPECT_FALSE(m_Modifier->IsTrackingCamera());
        const Ogre::Vector3 offset = m_Modifier->GetTargetPosition() - Ogre::Vector3(-5, 0, 0);
        EXPECT_NEAR(100.0f, offset.length(), 1e-3f);
        const float yaw = std::atan2(-offset.z, offset.x) * 57.29578f;
        EXPECT_LE(std::fabs(yaw), 80.0f + 1e-3f);
        EXPECT_LE(std::fabs(std::asin(offset.y / 100.0f)) * 57.29578f, 0.95f * 60.0f + 1e-3f);
        EXPECT_GE(m_Modifier->GetLookCounter(), 3.0f);
        EXPECT_LT(m_Modifier->GetLookCounter(), 5.0f);
    }
}

TEST_F(HeadRotationTest, ATargetCountsInsideTheDistanceRangeBeforeTheCone)
{
    const Ogre::Vector3 head(0, 0, 0);
    const Ogre::Vector3 forward = Ogre::Vector3::UNIT_X;
    const struct
    {
        Ogre::Vector3 point;
        bool within;
    } cases[] = {
        {{20, 0, 0}, true},         // at the maximum distance
        {{20.001f, 0, 0}, false},   // just beyond it
        {{2, 0, 0}, true},          // at the minimum
        {{1.999f, 0, 0}, false},    // nearer
        {{5, 5, 0}, true},          // 45 degrees off
        {{5, 9, 0}, false},         // 61 degrees off
        {{-5, 0, 0}, false},        // behind
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.within, TargetedHeadRotationModifier::IsWithinView(c.point, head, forward, 60.0f, 2.0f, 20.0f))
            << c.point;
    // At distance 0 the direction is the zero vector: out of any cone
    // narrower than a half turn, though the distance is fine.
    EXPECT_FALSE(TargetedHeadRotationModifier::IsWithinView(head, head, forward, 60.0f, 0.0f, 20.0f));
    EXPECT_TRUE(TargetedHeadRotationModifier::IsWithinView(head, head, forward, 100.0f, 0.0f, 20.0f));
}

TEST_F(HeadRotationTest, TenRejectedPicksStillCountTheirUses)
{
    m_Modifier->AddTarget(1, Target("Far", Ogre::Vector3(100, 0, 0)));
    m_Modifier->AddTarget(1, Target("Behind", Ogre::Vector3(-10, 0, 0)));
    EXPECT_EQ(nullptr, m_Modifier->FindTarget(m_Head, 1));
    const std::vector<int>& counts = m_Modifier->GetGroup(1).m_UseCounts;
    EXPECT_EQ(10, std::accumulate(counts.begin(), counts.end(), 0));
    EXPECT_EQ(5, counts[0]) << "the picks alternate between the least used";

    // An acceptable node is taken, and the look follows it.
    m_Modifier->AddTarget(1, Target("Friend", Ogre::Vector3(0, 1, 0)));
    m_Modifier->ChooseNextTarget(m_Head);
    ASSERT_NE(nullptr, m_Modifier->GetTargetNode());
    EXPECT_EQ("Friend", m_Modifier->GetTargetNode()->getName());
    EXPECT_EQ(Ogre::Vector3(0, 1, 0), m_Modifier->GetTargetPosition());
}

TEST_F(HeadRotationTest, GroupsArePreferredInTheirOrder)
{
    m_Modifier->AddTarget(1, Target("Fallback", Ogre::Vector3(0, 0, 1)));
    m_Modifier->AddTarget(2, Target("Low", Ogre::Vector3(0, 0, -1)));
    m_Modifier->AddTarget(0, Target("Primary", Ogre::Vector3(0, 1, 0)));
    m_Modifier->ChooseNextTarget(m_Head);
    EXPECT_EQ("Primary", m_Modifier->GetTargetNode()->getName());

    // Without an acceptable primary node the low-priority group comes in by chance.
    TestHead second(m_Head);
    second.AddTarget(1, Target("Fallback2", Ogre::Vector3(0, 0, 1)));
    second.AddTarget(2, Target("Low2", Ogre::Vector3(0, 0, -1)));
    second.m_LowPriorityThreshold = -1.0f;
    second.ChooseNextTarget(m_Head);
    EXPECT_EQ("Low2", second.GetTargetNode()->getName());
    second.m_LowPriorityThreshold = 1.0f;
    second.ChooseNextTarget(m_Head);
    EXPECT_EQ("Fallback2", second.GetTargetNode()->getName());
}

TEST_F(HeadRotationTest, ATargetAtTheOriginLeavesTheHeadAtRest)
{
    m_Modifier->AddTarget(1, Target("Origin", Ogre::Vector3::ZERO));
    m_Modifier->ChooseNextTarget(m_Head);
    ASSERT_NE(nullptr, m_Modifier->GetTargetNode());
    for (int i = 0; i < 30; ++i)
    {
        Frame();
        ExpectRotation(Ogre::Quaternion::IDENTITY, m_Modifier->GetCurrentRotation(), 1e-6f);
    }
    EXPECT_GT(m_Modifier->GetLookCounter(), 0.0f) << "the look goes on";
}

TEST_F(HeadRotationTest, TheHeadTurnsAFixedFractionPerFrameTowardItsTarget)
{
    m_Modifier->AddTarget(1, Target("Aside", Ogre::Vector3(0, 0, -5)));
    m_Modifier->ChooseNextTarget(m_Head);
    Frame();
    // 45 degrees of yaw about Y; the head takes 2 % of it per frame.
    const Ogre::Quaternion full(Ogre::Degree(45), Ogre::Vector3::UNIT_Y);
    const Ogre::Quaternion step = Ogre::Quaternion::Slerp(0.02f, Ogre::Quaternion::IDENTITY, full);
    ExpectRotation(step, m_Modifier->GetCurrentRotation(), 1e-6f);
    ExpectRotation(step, m_Body->getOrientation(), 1e-6f);
    for (int i = 0; i < 400; ++i)
        Frame(0.001);
    ExpectRotation(full, m_Modifier->GetCurrentRotation(), 1e-3f);
}

TEST_F(HeadRotationTest, AYawExactlyAtTheLimitKeepsTheLook)
{
    m_Modifier->m_Looking = true;
    m_Modifier->m_TargetPoint = Ogre::Vector3(-4, 0, -1);
    const float yaw = std::atan2(1.0f / std::sqrt(2.0f), 1.0f / std::sqrt(2.0f));
    bool exceeded = true;
    m_Modifier->m_HorizAngleLimit = 0.0f;
    m_Modifier->TargetRotation(exceeded);
    ASSERT_TRUE(exceeded);
    // The limit the yaw of this target computes to: kept; any smaller: ended.
    float limit = 44.99f;
    for (; limit < 50.0f; limit = std::nextafter(limit, 100.0f))
    {
        m_Modifier->m_HorizAngleLimit = limit;
        m_Modifier->TargetRotation(exceeded);
        if (!exceeded)
            break;
    }
    EXPECT_NEAR(yaw * 57.29578f, limit, 1e-4f);
    m_Modifier->m_HorizAngleLimit = std::nextafter(limit, 0.0f);
    m_Modifier->TargetRotation(exceeded);
    EXPECT_TRUE(exceeded);

    // A look beyond the limit ends at once.
    m_Modifier->m_HorizAngleLimit = 10.0f;
    m_Modifier->AddTarget(0, Target("Side", Ogre::Vector3(-1, 0, -4)));
    TestHead& head = *m_Modifier;
    head.ChooseNextTarget(m_Head);
    ASSERT_GT(head.GetLookCounter(), 0.0f);
    Frame();
    EXPECT_EQ(0.0f, head.GetLookCounter());
}

TEST_F(HeadRotationTest, TheCameraIsLookedAtWhenInRangeAndChosen)
{
    TuningControl& tuning = m_Tuning;
    tuning.SetParameter("Head.CameraTrackingProbability", 1.0f);
    m_Modifier->AddToTuningControl(&tuning, "Head");
    EXPECT_FLOAT_EQ(0.7f, m_Modifier->m_LowPriorityThreshold);
    EXPECT_FLOAT_EQ(3.0f, tuning.GetParameter("Head.MinLookTime", 0.0f).Value);
    EXPECT_FLOAT_EQ(20.0f, tuning.GetParameter("Head.TargetMaxDistance", 0.0f).Value);

    Ogre::Camera* camera = Scene()->createCamera("Camera");
    Target("CameraNode", Ogre::Vector3(0, 0, 0))->attachObject(camera);
    m_Modifier->ChooseNextTarget(m_Head);
    EXPECT_FALSE(m_Modifier->IsTrackingCamera()) << "no camera is tracked";

    HeadRotationModifier::TrackedCamera = camera;
    m_Modifier->ChooseNextTarget(m_Head);
    EXPECT_TRUE(m_Modifier->IsTrackingCamera());
    EXPECT_EQ(Ogre::Vector3::ZERO, m_Modifier->GetTargetPosition());

    // Out of the camera range: a target or a random look instead.
    camera->getParentSceneNode()->setPosition(50, 0, 0);
    m_Modifier->ChooseNextTarget(m_Head);
    EXPECT_FALSE(m_Modifier->IsTrackingCamera());
}
