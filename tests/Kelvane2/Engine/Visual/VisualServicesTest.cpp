#include <HeadlessSceneRoot.h>
#include <TestMesh.h>

#include <EngineException.h>
#include <GeometryHelpers.h>
#include <GlowVisibilityMask.h>
#include <MaterialReloader.h>

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Part = TestMeshPart;

// Meshes held in system memory, without a render system.
class VisualServicesTest : public ::testing::Test
{
protected:
    Ogre::MeshPtr MakeMesh(const std::vector<Ogre::Vector3>& shared, const std::vector<Part>& parts)
    {
        return MakeTestMesh("Mesh" + std::to_string(++m_Count), shared, parts);
    }

    HeadlessSceneRoot m_Root;
    int m_Count = 0;
};

struct MeshCopy
{
    MeshCopy(const Ogre::MeshPtr& mesh, const Ogre::Matrix4& transform = Ogre::Matrix4::IDENTITY)
    {
        Ogre::Vector3* vertices = nullptr;
        uint32_t* indices = nullptr;
        subMeshes = GetMeshInformation(mesh, vertexCount, vertices, indexCount, indices, transform);
        positions.assign(vertices, vertices + vertexCount);
        this->indices.assign(indices, indices + indexCount);
        delete[] vertices;
        delete[] indices;
    }

    size_t subMeshes = 0;
    size_t vertexCount = 0;
    size_t indexCount = 0;
    std::vector<Ogre::Vector3> positions;
    std::vector<uint32_t> indices;
};

const Ogre::Vector3 P0(0, 0, 0), P1(1, 0, 0), P2(0, 1, 0), P3(0, 0, 1), P4(2, 2, 2);
}

TEST_F(VisualServicesTest, SharedVerticesAreCopiedOnceForAllTheirSubMeshes)
{
    const MeshCopy copy(MakeMesh({P0, P1, P2, P3}, {Part{{}, {0, 1, 2}}, Part{{P4, P4, P4}, {0, 1, 2}},
                                                    Part{{}, {1, 2, 3}}}));

    EXPECT_EQ(3u, copy.subMeshes);
    EXPECT_EQ((std::vector<Ogre::Vector3>{P0, P1, P2, P3, P4, P4, P4}), copy.positions);
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 4, 5, 6, 1, 2, 3}), copy.indices);
}

TEST_F(VisualServicesTest, SixteenAndThirtyTwoBitIndicesBecomeOneRebasedArray)
{
    const MeshCopy copy(MakeMesh({}, {Part{{P0, P1, P2}, {0, 1, 2}, false},
                                      Part{{P1, P2, P3, P4}, {3, 2, 1, 0, 1, 2}, true}}));

    EXPECT_EQ(7u, copy.vertexCount);
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 6, 5, 4, 3, 4, 5}), copy.indices);
}

TEST_F(VisualServicesTest, OnlyWholeTrianglesFromTheIndexStartAreCopied)
{
    // Index start 1 and seven indices after it: two whole triangles.
    const MeshCopy copy(MakeMesh({}, {Part{{P0, P1, P2, P3}, {9, 0, 1, 2, 1, 2, 3, 3}, false, 1}}));

    EXPECT_EQ(6u, copy.indexCount);
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 1, 2, 3}), copy.indices);
}

TEST_F(VisualServicesTest, PositionsAreTransformedAndDividedByW)
{
    Ogre::Matrix4 transform = Ogre::Matrix4::IDENTITY;
    transform.setTrans(Ogre::Vector3(1, 2, 3));
    transform[3][3] = 2.0f;

    const MeshCopy copy(MakeMesh({}, {Part{{P1, P4, P0}, {0, 1, 2}}}), transform);

    EXPECT_EQ((std::vector<Ogre::Vector3>{{1.0f, 1.0f, 1.5f}, {1.5f, 2.0f, 2.5f}, {0.5f, 1.0f, 1.5f}}),
              copy.positions);
}

TEST_F(VisualServicesTest, VectorsReceiveTheSameTrianglesAsTheArrays)
{
    Ogre::Matrix4 transform = Ogre::Matrix4::IDENTITY;
    transform.setTrans(Ogre::Vector3(5, 0, 0));
    const Ogre::MeshPtr mesh = MakeMesh({P0, P1, P2}, {Part{{}, {0, 1, 2}}, Part{{P3, P4, P0}, {2, 1, 0}, true}});
    const MeshCopy copy(mesh, transform);

    std::vector<Ogre::Vector3> vertices(1, P4);
    std::vector<uint32_t> indices(20, 7);
    GetMeshVerticesAndIndices(mesh, vertices, indices, transform);

    EXPECT_EQ(copy.positions, vertices) << "replaced, not appended";
    EXPECT_EQ(copy.indices, indices);
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 5, 4, 3}), indices);
}

TEST_F(VisualServicesTest, ReassignMovesEntitiesToTheRecreatedMaterial)
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    const Ogre::MaterialPtr old = materials.create("Lamp", "General");
    const Ogre::MaterialPtr other = materials.create("Wall", "General");
    Ogre::MeshPtr mesh = MakeMesh({}, {Part{{P0, P1, P2}, {0, 1, 2}}, Part{{P0, P1, P2}, {0, 1, 2}}});
    mesh->getSubMesh(0)->setMaterialName("Lamp");
    mesh->getSubMesh(1)->setMaterialName("Wall");
    Ogre::Entity* entity = m_Root.GetSceneManager()->createEntity("Entity", mesh);

    ReassignMaterialToEntities("Lamp");
    EXPECT_EQ(old, entity->getSubEntity(0)->getMaterial()) << "nothing changes while the material is the same";

    materials.remove(old);
    const Ogre::MaterialPtr recreated = materials.create("Lamp", "General");
    ASSERT_EQ(old, entity->getSubEntity(0)->getMaterial());

    ReassignMaterialToEntities("Lamp");

    EXPECT_EQ(recreated, entity->getSubEntity(0)->getMaterial());
    EXPECT_EQ(other, entity->getSubEntity(1)->getMaterial());
}

TEST_F(VisualServicesTest, TheMaterialReloaderRecreatesItsMaterialsInOrder)
{
    MaterialReloader reloader;
    EXPECT_THROW(MaterialReloader(), Ogre::Exception) << "there can be only one";

    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    materials.create("Blur", "General");
    Ogre::MeshPtr mesh = MakeMesh({}, {Part{{P0, P1, P2}, {0, 1, 2}}});
    mesh->getSubMesh(0)->setMaterialName("Blur");
    Ogre::Entity* entity = m_Root.GetSceneManager()->createEntity("Blurred", mesh);

    std::vector<std::string> calls;
    reloader.AddCallback("Blur", [&](const std::string& name) {
        calls.push_back(name);
        materials.remove(name, "General");
        materials.create(name, "General");
    });
    reloader.AddCallback("Leaves", [&](const std::string& name) { calls.push_back(name); });
    EXPECT_EQ(2u, reloader.GetCallbackCount());

    reloader.ReloadMaterials();

    EXPECT_EQ((std::vector<std::string>{"Blur", "Leaves"}), calls);
    EXPECT_EQ(materials.getByName("Blur"), entity->getSubEntity(0)->getMaterial());
}

TEST(GlowVisibilityMaskTest, GlowsTakeTheLowestFreeBitsFromEightAndGiveThemBack)
{
    ASSERT_EQ(0xFFu, GlowVisibilityMask.load());

    const uint32_t first = TakeGlowVisibilityFlag();
    const uint32_t second = TakeGlowVisibilityFlag();
    EXPECT_EQ(1u << 8, first);
    EXPECT_EQ(1u << 9, second);

    ReleaseGlowVisibilityFlags(first);
    EXPECT_EQ(1u << 8, TakeGlowVisibilityFlag()) << "a freed bit is taken again";
    ReleaseGlowVisibilityFlags(first | second | 0x3);
    EXPECT_EQ(0xFFu, GlowVisibilityMask.load()) << "bits 0 to 7 stay reserved";

    for (int bit = 8; bit < 32; ++bit)
        EXPECT_EQ(1u << bit, TakeGlowVisibilityFlag());
    EXPECT_EQ(0u, TakeGlowVisibilityFlag()) << "all 24 bits taken";

    ReleaseGlowVisibilityFlags(1u << 10);
    ReleaseGlowVisibilityFlags((1u << 10) | (1u << 11));
    EXPECT_TRUE(GlowVisibilityMask.load() & (1u << 11)) << "a mask is given back only while all its bits are taken";

    ReleaseAllGlowVisibilityFlags();
    EXPECT_EQ(0xFFu, GlowVisibilityMask.load());
}
