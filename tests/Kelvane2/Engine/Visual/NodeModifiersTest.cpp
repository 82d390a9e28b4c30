#include "SceneryTestKit.h"

#include <HeadlessSceneRoot.h>
#include <VectorExpectations.h>

#include <CNoiseCoord.h>
#include <CNoiseRotation.h>
#include <CNoiseRotationManualTime.h>
#include <CNoiseScaling.h>
#include <CNoiseTranslation.h>
#include <CNoiseTranslationManualTime.h>
#include <CRotationModifier.h>
#include <PerlinNoise.h>

#include <OgreMath.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
float NodeModifiersNoise(float x, float y, float z)
{
    return static_cast<float>(PerlinNoise(x, y, z));
}

// A noise vector whose three channels are all on.
CNoiseCoord AllChannels(const Ogre::Vector3& strength)
{
    CNoiseCoord noise;
    noise.m_EnabledX = noise.m_EnabledY = noise.m_EnabledZ = true;
    noise.m_Strength = strength;
    noise.m_Frequency = Ogre::Vector3(0.7f, 1.3f, 2.1f);
    noise.m_StartPhase = Ogre::Vector3(0.25f, 3.5f, 7.75f);
    return noise;
}

// The same turn: q and -q are one rotation. (Quaternion::equals goes through
// acos near 1, which loses too much in single precision.)
void ExpectSameTurn(const Ogre::Quaternion& expected, const Ogre::Quaternion& actual)
{
    const float sign = expected.Dot(actual) < 0.0f ? -1.0f : 1.0f;
    for (size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(expected[k], sign * actual[k], 1e-5f) << "expected " << expected << ", got " << actual;
}

class NodeModifiersTest : public ::testing::Test
{
protected:
    Ogre::SceneNode* MakeNode(const Ogre::Vector3& position = Ogre::Vector3::ZERO,
                              const Ogre::Quaternion& orientation = Ogre::Quaternion::IDENTITY,
                              Ogre::SceneNode* parent = nullptr)
    {
        if (!parent)
            parent = m_Root.GetSceneManager()->getRootSceneNode();
        Ogre::SceneNode* node = parent->createChildSceneNode(position, orientation);
        node->setInitialState();
        return node;
    }

    HeadlessSceneRoot m_Root;
    SteppedClock m_Clock;
    SeededRandom m_Random{20240611u};
};
}

TEST_F(NodeModifiersTest, ChannelsThatAreOffReadZeroSignedAndAHalfUnsigned)
{
    CNoiseCoord noise;
    noise.m_Strength = Ogre::Vector3(5, 5, 5);
    EXPECT_EQ(Ogre::Vector3::ZERO, noise.GetNoise(3.7f));
    noise.m_Signed = false;
    EXPECT_EQ(Ogre::Vector3(0.5f, 0.5f, 0.5f), noise.GetNoise(3.7f));

    CNoiseCoord silent = AllChannels(Ogre::Vector3::ZERO);
    EXPECT_EQ(Ogre::Vector3::ZERO, silent.GetNoise(1.9f)) << "enabled with strength 0";
}

TEST_F(NodeModifiersTest, EachChannelSamplesTheOtherTwoCoordinatesAndItsOwnTime)
{
    CNoiseCoord noise = AllChannels(Ogre::Vector3(2, 3, 4));
    noise.m_Position = Ogre::Vector3(10, 20, 30);
    noise.m_PositionScale = Ogre::Vector3(0.01f, 0.02f, 0.03f);
    const float t = 1.6f;
    const Ogre::Vector3 n = noise.GetNoise(t);
    EXPECT_FLOAT_EQ(2 * NodeModifiersNoise(0.4f, 0.9f, 0.7f * t + 0.25f), n.x);
    EXPECT_FLOAT_EQ(3 * NodeModifiersNoise(0.1f, 0.9f, 1.3f * t + 3.5f), n.y);
    EXPECT_FLOAT_EQ(4 * NodeModifiersNoise(0.1f, 0.4f, 2.1f * t + 7.75f), n.z);
}

TEST_F(NodeModifiersTest, RangeModeKeepsUnsignedChannelsBetweenMinimumAndStrength)
{
    CNoiseCoord noise = AllChannels(Ogre::Vector3(2, 2, 2));
    noise.m_Minimum = Ogre::Vector3(1, 1, 1);
    noise.m_Signed = false;
    noise.m_Range = true;
    float lowest = 2.0f, highest = 1.0f;
    for (int i = 0; i < 2000; ++i)
    {
        const Ogre::Vector3 n = noise.GetNoise(static_cast<float>(i) * 0.037f);
        for (int k = 0; k < 3; ++k)
        {
            ASSERT_GE(n[k], 1.0f);
            ASSERT_LE(n[k], 2.0f);
            lowest = std::min(lowest, n[k]);
            highest = std::max(highest, n[k]);
        }
    }
    EXPECT_GT(highest - lowest, 0.3f) << "the noise really varies";
}

TEST_F(NodeModifiersTest, StartPhasesAreCopiedOnceUntilThePhaseIsMarkedAgain)
{
    CNoiseCoord noise = AllChannels(Ogre::Vector3(1, 1, 1));
    const Ogre::Vector3 first = noise.GetNoise(0.5f);
    EXPECT_EQ(noise.m_StartPhase, noise.m_Phase);

    noise.m_StartPhase = Ogre::Vector3(40.1f, 50.2f, 60.3f);
    EXPECT_EQ(first, noise.GetNoise(0.5f)) << "a later start phase waits";

    noise.m_Phase.x = CNoiseCoord::kNotStarted;
    EXPECT_FLOAT_EQ(NodeModifiersNoise(0, 0, 0.7f * 0.5f + 40.1f), noise.GetNoise(0.5f).x);
}

TEST_F(NodeModifiersTest, NoiseRotationTurnsFromTheInitialOrientationAtItsOwnTime)
{
    const Ogre::Quaternion initial(Ogre::Degree(30), Ogre::Vector3::UNIT_Z);
    Ogre::SceneNode* node = MakeNode(Ogre::Vector3(3, 4, 5), initial);
    CNoiseRotation rotation;
    static_cast<CNoiseCoord&>(rotation) = AllChannels(Ogre::Vector3(0.5f, 0.6f, 0.7f));
    rotation.m_PositionScale = Ogre::Vector3(0.1f, 0.1f, 0.1f);
    rotation.m_Clock.speed = 2.0f;

    m_Clock.Step(0.4f);
    rotation.Modify(node);
    m_Clock.Step(0.35f);
    rotation.Modify(node);

    const float t = 2.0f * 0.75f;
    const Ogre::Vector3 angles(0.5f * NodeModifiersNoise(0.4f, 0.5f, 0.7f * t + 0.25f), 0.6f * NodeModifiersNoise(0.3f, 0.5f, 1.3f * t + 3.5f),
                               0.7f * NodeModifiersNoise(0.3f, 0.4f, 2.1f * t + 7.75f));
    ExpectSameTurn(initial * Ogre::Quaternion(Ogre::Radian(angles.y), Ogre::Vector3::UNIT_Y) *
                       Ogre::Quaternion(Ogre::Radian(angles.x), Ogre::Vector3::UNIT_X) *
                       Ogre::Quaternion(Ogre::Radian(angles.z), Ogre::Vector3::UNIT_Z),
                   node->getOrientation());

    const Ogre::Quaternion before = node->getOrientation();
    rotation.m_Enabled = false;
    m_Clock.Step(1.0f);
    rotation.Modify(node);
    EXPECT_EQ(before, node->getOrientation());
}

TEST_F(NodeModifiersTest, NoiseTranslationAndScalingStartFromTheInitialState)
{
    Ogre::SceneNode* node = MakeNode(Ogre::Vector3(1, 2, 3));
    node->setScale(2, 2, 2);
    node->setInitialState();
    CNoiseTranslation translation;
    static_cast<CNoiseCoord&>(translation) = AllChannels(Ogre::Vector3(1, 1, 1));
    CNoiseScaling scaling;
    static_cast<CNoiseCoord&>(scaling) = AllChannels(Ogre::Vector3(0.5f, 0.5f, 0.5f));
    scaling.m_PositionScale = Ogre::Vector3(0.1f, 0.1f, 0.1f);

    for (int frame = 0; frame < 3; ++frame)
    {
        m_Clock.Step(0.2f);
        translation.Modify(node);
        scaling.Modify(node);
    }
    CNoiseCoord reference = AllChannels(Ogre::Vector3(1, 1, 1));
    ExpectVectorNear(Ogre::Vector3(1, 2, 3) + reference.GetNoise(0.6f), node->getPosition());
    CNoiseCoord scaleReference = AllChannels(Ogre::Vector3(0.5f, 0.5f, 0.5f));
    scaleReference.m_PositionScale = Ogre::Vector3(0.1f, 0.1f, 0.1f);
    scaleReference.m_Position = node->_getDerivedPosition();
    ExpectVectorNear(Ogre::Vector3(2, 2, 2) + scaleReference.GetNoise(0.6f), node->getScale());
}

TEST_F(NodeModifiersTest, ManualTimeModifiersBuildOnTheNodesCurrentState)
{
    Ogre::SceneNode* node = MakeNode();
    CNoiseTranslationManualTime translation;
    static_cast<CNoiseCoord&>(translation) = AllChannels(Ogre::Vector3(1, 1, 1));
    translation.m_Time = 2.5f;
    translation.Modify(node);
    translation.Modify(node);
    CNoiseCoord reference = AllChannels(Ogre::Vector3(1, 1, 1));
    EXPECT_EQ(reference.GetNoise(2.5f) * 2.0f, node->getPosition()) << "the owner re-places the node";

    CNoiseRotationManualTime rotation;
    static_cast<CNoiseCoord&>(rotation) = AllChannels(Ogre::Vector3(0.3f, 0.3f, 0.3f));
    rotation.m_Time = 1.0f;
    rotation.Modify(node);
    EXPECT_EQ(Ogre::Quaternion::IDENTITY, node->getOrientation()) << "off until the owner enables it";
    rotation.m_Enabled = true;
    rotation.Modify(node);
    const Ogre::Quaternion once = node->getOrientation();
    rotation.Modify(node);
    ExpectSameTurn(once * once, node->getOrientation());
}

TEST_F(NodeModifiersTest, NoiseOffsetOfAPoint)
{
    const float parameters[5] = {2.0f, 0.5f, 1.0f, 2.0f, 3.0f};
    const Ogre::Vector3 base(1, 2, 3);
    Ogre::Vector3 out;
    EXPECT_EQ(&out, &ComputeNoiseOffset(out, base, 0.75f, parameters));
    EXPECT_FLOAT_EQ(1 + 1 * NodeModifiersNoise(1.0f, 1.5f, 1.5f), out.x);
    EXPECT_FLOAT_EQ(2 + 2 * NodeModifiersNoise(0.5f, 1.5f, 1.5f), out.y);
    EXPECT_FLOAT_EQ(3 + 3 * NodeModifiersNoise(0.5f, 1.0f, 1.5f), out.z);
}

TEST_F(NodeModifiersTest, RotationModifierTurnsAboutItsAxisByTheTimeModuloAFullTurn)
{
    struct Case
    {
        int axis;
        Ogre::Vector3 turnsAbout;
    };
    const Case cases[] = {
        {CRotationModifier::AxisX, Ogre::Vector3::UNIT_X},
        {CRotationModifier::AxisY, Ogre::Vector3::UNIT_Y},
        {CRotationModifier::AxisZ, Ogre::Vector3::UNIT_Z},
        {5, Ogre::Vector3::UNIT_X},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.axis);
        Ogre::SceneNode* node = MakeNode();
        CRotationModifier modifier;
        modifier.m_Axis = c.axis;
        modifier.m_Clock.speed = 0.5f;
        m_Clock.Step(0.3f);
        modifier.Modify(node);
        const float angle = std::fmod(modifier.m_Clock.elapsed, Ogre::Math::TWO_PI);
        EXPECT_FLOAT_EQ(angle, modifier.m_Angle);
        ExpectSameTurn(Ogre::Quaternion(Ogre::Radian(angle), c.turnsAbout), node->getOrientation());
    }
}

TEST_F(NodeModifiersTest, RotationModifierTurnsInItsSpace)
{
    const Ogre::Quaternion parentTurn(Ogre::Degree(90), Ogre::Vector3::UNIT_Z);
    const Ogre::Quaternion initial(Ogre::Degree(40), Ogre::Vector3::UNIT_X);
    Ogre::SceneNode* parent = MakeNode(Ogre::Vector3::ZERO, parentTurn);
    struct Case
    {
        int space;
        // The node's world orientation from the parent's, the initial one and the turn q.
        Ogre::Quaternion (*expected)(const Ogre::Quaternion& p, const Ogre::Quaternion& i, const Ogre::Quaternion& q);
    };
    const Case cases[] = {
        {CRotationModifier::Local, [](auto& p, auto& i, auto& q) { return p * i * q; }},
        {CRotationModifier::Parent, [](auto& p, auto& i, auto& q) { return p * q * i; }},
        {CRotationModifier::World, [](auto& p, auto& i, auto& q) { return q * p * i; }},
        {3, [](auto& p, auto& i, auto&) { return p * i; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.space);
        Ogre::SceneNode* node = MakeNode(Ogre::Vector3::ZERO, initial, parent);
        CRotationModifier modifier;
        modifier.m_Axis = CRotationModifier::AxisY;
        modifier.m_Space = c.space;
        for (int frame = 0; frame < 2; ++frame)
        {
            m_Clock.Step(0.25f);
            modifier.Modify(node);
        }
        const Ogre::Quaternion q(Ogre::Radian(modifier.m_Angle), Ogre::Vector3::UNIT_Y);
        ExpectSameTurn(c.expected(parentTurn, initial, q), node->_getDerivedOrientation());
    }
}

TEST_F(NodeModifiersTest, RotationModifiersStartApartAndCatchUpAfterAPause)
{
    CRotationModifier first;
    CRotationModifier second;
    EXPECT_NE(first.m_Clock.elapsed, second.m_Clock.elapsed);
    EXPECT_GE(first.m_Clock.elapsed, 0.0f);
    EXPECT_LT(first.m_Clock.elapsed, 10000.0f);

    Ogre::SceneNode* node = MakeNode();
    first.m_Clock.elapsed = 1.0f;
    first.Modify(node);
    const Ogre::Quaternion frozen = node->getOrientation();
    first.m_Paused = true;
    m_Clock.Step(0.5f);
    first.Modify(node);
    EXPECT_EQ(frozen, node->getOrientation());
    first.m_Paused = false;
    m_Clock.Step(0.25f);
    first.Modify(node);
    EXPECT_FLOAT_EQ(1.75f, first.m_Angle) << "the paused time counts";
}
