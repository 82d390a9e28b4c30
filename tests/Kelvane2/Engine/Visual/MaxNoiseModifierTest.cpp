#include "SceneryTestKit.h"

#include <HeadlessSceneRoot.h>

#include <MaxNoiseModifier.h>
#include <PerlinNoise.h>

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMesh.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

namespace
{
float Noise(float x, float y, float z)
{
    return static_cast<float>(PerlinNoise(x, y, z));
}

// Where a vertex goes: its rest position plus the noise at the scaled rest
// position and the phase, times strength and weight.
Ogre::Vector3 Displaced(const Ogre::Vector3& rest, float scale, float phase, const Ogre::Vector3& strength,
                        float weight = 1.0f, const Ogre::Vector3& drift = Ogre::Vector3::ZERO)
{
    const Ogre::Vector3 s = rest * scale + drift;
    return rest + Ogre::Vector3(Noise(s.y, s.z, phase) * strength.x, Noise(s.x, s.z, phase) * strength.y,
                                Noise(s.x, s.y, phase) * strength.z) *
                      weight;
}

TexturedPart Triangle(const Ogre::Vector3& a, const Ogre::Vector3& b, const Ogre::Vector3& c)
{
    return TexturedPart{{a, b, c}, {}, {0, 1, 2}};
}

class MaxNoiseModifierTest : public ::testing::Test
{
protected:
    Ogre::SceneNode* Place(const std::string& name, const std::vector<TexturedPart>& parts)
    {
        return PlaceEntity(m_Root.GetSceneManager(), name, MakeTexturedMesh(name, parts))->getParentSceneNode();
    }

    static std::vector<Ogre::Vector3> Positions(Ogre::SceneNode* node, unsigned short subMesh = 0)
    {
        return ReadPositions(static_cast<Ogre::Entity*>(node->getAttachedObject(0))->getMesh()->getSubMesh(subMesh));
    }

    HeadlessSceneRoot m_Root;
    SteppedClock m_Clock;
};
}

TEST_F(MaxNoiseModifierTest, EverySubMeshRipplesFromItsRestPositions)
{
    const std::vector<TexturedPart> parts = {
        Triangle({1, 2, 3}, {4, 5, 6}, {7, 8, 9}),
        Triangle({-1, 0.5f, 2}, {3, -2, 1}, {0.3f, 0.7f, -4}),
        Triangle({10, 11, 12}, {-5, 6, 7}, {2, 2, 2}),
    };
    Ogre::SceneNode* node = Place("Smoke", parts);
    MaxNoiseModifier modifier;
    modifier.m_Scale = 0.3f;
    modifier.m_Frequency = 2.0f;
    modifier.m_PhaseOffset = 0.5f;
    modifier.m_Strength = Ogre::Vector3(1, 2, 3);

    for (int frame = 0; frame < 2; ++frame)
    {
        m_Clock.Step(0.1f);
        modifier.Modify(node);
    }
    const float phase = 0.1f * 2.0f + 0.1f * 2.0f + 0.5f;
    for (unsigned short i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const std::vector<Ogre::Vector3> positions = Positions(node, i);
        for (size_t j = 0; j < 3; ++j)
            EXPECT_TRUE(positions[j].positionEquals(Displaced(parts[i].positions[j], 0.3f, phase, {1, 2, 3}), 1e-5f))
                << positions[j];
        const auto usage = static_cast<Ogre::Entity*>(node->getAttachedObject(0))
                               ->getMesh()
                               ->getSubMesh(i)
                               ->vertexData->vertexBufferBinding->getBuffer(0)
                               ->getUsage();
        EXPECT_TRUE(usage & Ogre::HardwareBuffer::HBU_DYNAMIC) << "made dynamic once";
    }
}

TEST_F(MaxNoiseModifierTest, NothingIsWrittenWhileTimeStandsStill)
{
    Ogre::SceneNode* node = Place("Sheet", {Triangle({1, 2, 3}, {4, 5, 6}, {7, 8, 9})});
    MaxNoiseModifier modifier;
    modifier.m_Strength = Ogre::Vector3(1, 1, 1);
    m_Clock.Step(0.1f);
    modifier.Modify(node);

    Ogre::SubMesh* subMesh = static_cast<Ogre::Entity*>(node->getAttachedObject(0))->getMesh()->getSubMesh(0);
    const float marker[3] = {99, 99, 99};
    subMesh->vertexData->vertexBufferBinding->getBuffer(0)->writeData(0, sizeof(marker), marker);
    modifier.Modify(node);
    EXPECT_EQ(Ogre::Vector3(99, 99, 99), Positions(node)[0]) << "second call of the same frame";

    m_Clock.Step(0.1f);
    modifier.Modify(node);
    EXPECT_NE(Ogre::Vector3(99, 99, 99), Positions(node)[0]);
}

TEST_F(MaxNoiseModifierTest, WeightByLengthMovesTheFarthestVertexFullyAndTheOriginNotAtAll)
{
    const std::vector<Ogre::Vector3> rest = {{0, 0, 0}, {0.35f, 0.2f, 0}, {0.7f, 0.4f, 0}};
    Ogre::SceneNode* node = Place("Liquid", {Triangle(rest[0], rest[1], rest[2])});
    MaxNoiseModifier modifier;
    modifier.m_WeightByLength = true;
    modifier.m_Strength = Ogre::Vector3(0, 0, 1);
    m_Clock.Step(0.3f);
    modifier.Modify(node);

    const std::vector<Ogre::Vector3> positions = Positions(node);
    const float weights[3] = {0.0f, 0.25f, 1.0f};
    for (size_t j = 0; j < 3; ++j)
    {
        SCOPED_TRACE(j);
        EXPECT_TRUE(positions[j].positionEquals(Displaced(rest[j], 1.0f, 0.3f, {0, 0, 1}, weights[j]), 1e-5f))
            << positions[j];
        EXPECT_EQ(rest[j].x, positions[j].x) << "only z moves";
        EXPECT_EQ(rest[j].y, positions[j].y);
    }
    EXPECT_NE(rest[2].z, positions[2].z);
}

TEST_F(MaxNoiseModifierTest, TheFieldDriftsOneStepPerUpdatedFrame)
{
    const std::vector<Ogre::Vector3> rest = {{0.2f, 0.3f, 0.1f}, {1.4f, 0.6f, 0.2f}, {0.5f, 1.7f, 0.3f}};
    Ogre::SceneNode* node = Place("Drift", {Triangle(rest[0], rest[1], rest[2])});
    MaxNoiseModifier modifier;
    modifier.m_Strength = Ogre::Vector3(1, 1, 1);
    modifier.m_DriftDirection = Ogre::Vector3::UNIT_X;
    modifier.m_DriftSpeed = 1.0f;
    for (int frame = 0; frame < 3; ++frame)
    {
        m_Clock.Step(0.05f);
        modifier.Modify(node);
        modifier.Modify(node);
    }
    EXPECT_EQ(Ogre::Vector3(3, 0, 0), modifier.m_DriftOffset);
    EXPECT_TRUE(Positions(node)[1].positionEquals(Displaced(rest[1], 1.0f, 0.15f, {1, 1, 1}, 1.0f, {3, 0, 0}), 1e-5f));
}

TEST_F(MaxNoiseModifierTest, TheDistanceFadeWithoutAViewportLeavesTheMeshAlone)
{
    const std::vector<Ogre::Vector3> rest = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    Ogre::SceneNode* node = Place("Far", {Triangle(rest[0], rest[1], rest[2])});
    MaxNoiseModifier modifier;
    modifier.m_Strength = Ogre::Vector3(1, 1, 1);
    modifier.m_DistanceFade = true;
    m_Clock.Step(0.1f);
    modifier.Modify(node);
    EXPECT_EQ(rest, Positions(node));
}

TEST_F(MaxNoiseModifierTest, OnlyEntitiesNamedLikeTheirNodeRipple)
{
    Ogre::SceneManager* scene = m_Root.GetSceneManager();
    MaxNoiseModifier modifier;
    modifier.m_Strength = Ogre::Vector3(1, 1, 1);
    m_Clock.Step(0.1f);

    Ogre::SceneNode* bare = scene->getRootSceneNode()->createChildSceneNode("Bare");
    EXPECT_THROW(modifier.Modify(bare), Ogre::ItemIdentityException);

    Ogre::SceneNode* lit = scene->getRootSceneNode()->createChildSceneNode("Lamp");
    lit->attachObject(scene->createLight("Lamp"));
    EXPECT_NO_THROW(modifier.Modify(lit)) << "not an entity";
}
