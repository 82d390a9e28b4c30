#include "SystemsScene.h"

#include "Town/Batches/StaticBatchMesh.h"
#include "Town/Impostors/ImpostorGroupSet.h"

#include <LogCapture.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMeshManager.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using Town3D::ImpostorGroup;
using Town3D::ImpostorGroupSet;

namespace
{
using Vertex = std::array<float, 7>;

std::vector<Vertex> Vertices(const ImpostorGroup& group)
{
    const auto& buffer = group.GetMesh()->GetVertexBuffer();
    std::vector<Vertex> vertices(buffer->getNumVertices());
    buffer->readData(0, buffer->getSizeInBytes(), vertices.data());
    return vertices;
}

std::vector<uint32_t> Indices(const ImpostorGroup& group)
{
    const auto& buffer = group.GetMesh()->GetIndexBuffer();
    std::vector<uint32_t> indices(buffer->getNumIndexes());
    buffer->readData(0, buffer->getSizeInBytes(), indices.data());
    return indices;
}

const char* const kCards = ".*Imposter.*Atlas";
}

TEST(ImpostorGroups, OneMeshPerAtlasWithEveryCardAtItsPlace)
{
    SystemsScene scene;
    const std::string sourceMesh = scene.Manager()->getEntity("Tree_Imposter_03_Atlas")->getMesh()->getName();
    ImpostorGroupSet set;
    set.Init(scene.Manager(), kCards);

    // Atlas A: cards 01, 02 and the second part of 03; atlas B: the first part of 03.
    ASSERT_EQ(set.GetGroups().size(), 2u);
    const ImpostorGroup& a = *set.GetGroups()[0];
    const ImpostorGroup& b = *set.GetGroups()[1];
    EXPECT_EQ(a.GetVertexCount(), 12u);
    EXPECT_EQ(a.GetIndexCount(), 18u);
    EXPECT_EQ(b.GetVertexCount(), 4u);
    EXPECT_EQ(b.GetIndexCount(), 6u);
    const Ogre::SubMesh* subMesh = a.GetMesh()->GetMesh()->getSubMesh(0);
    EXPECT_EQ(subMesh->vertexData->vertexDeclaration->getVertexSize(0), ImpostorGroup::kVertexSize);
    EXPECT_EQ(subMesh->vertexData->vertexCount, 12u);
    EXPECT_EQ(subMesh->indexData->indexCount, 18u);
    EXPECT_EQ(a.GetMesh()->GetEntity()->getRenderQueueGroup(), 60);

    // Each later card's indices follow its vertices' place.
    const std::vector<uint32_t> indices = Indices(a);
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(indices[6 + i], indices[i] + 4) << i;
        EXPECT_EQ(indices[12 + i], indices[i] + 8) << i;
    }

    const std::vector<Vertex> vertices = Vertices(a);
    // Card 01 below "Trees_Scaled" (at (-5, 4, 0), scaled (2, 3, 4)): its
    // corners (x +-0.5, z 0..2) stored with x doubled and z times 4.
    float lowest = 1e9f, highest = -1e9f, left = 1e9f, right = -1e9f;
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ((std::array<float, 3>{vertices[i][0], vertices[i][1], vertices[i][2]}),
                  (std::array<float, 3>{-5, 4, 0}));
        left = std::min(left, vertices[i][5]);
        right = std::max(right, vertices[i][5]);
        lowest = std::min(lowest, vertices[i][6]);
        highest = std::max(highest, vertices[i][6]);
    }
    EXPECT_FLOAT_EQ(left, -1.0f);
    EXPECT_FLOAT_EQ(right, 1.0f);
    EXPECT_FLOAT_EQ(lowest, 0.0f);
    EXPECT_FLOAT_EQ(highest, 8.0f);
    // Card 02, unscaled, at (-2.2, 4, 0); texture coordinates kept.
    EXPECT_FLOAT_EQ(vertices[4][0], -2.2f);
    for (size_t i = 4; i < 8; ++i)
    {
        EXPECT_GE(vertices[i][3], 0.0f);
        EXPECT_LE(vertices[i][4], 1.0f);
        EXPECT_LE(std::abs(vertices[i][5]), 0.5f);
    }

    // The source entities go once each (03 had two parts) with their meshes; their nodes stay.
    for (const char* card : {"Tree_Imposter_01_Atlas", "Tree_Imposter_02_Atlas", "Tree_Imposter_03_Atlas"})
    {
        EXPECT_FALSE(scene.Manager()->hasEntity(card)) << card;
        EXPECT_TRUE(scene.Manager()->hasSceneNode(card)) << card;
    }
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists(sourceMesh, Ogre::RGN_AUTODETECT));
}

TEST(ImpostorGroups, NoMatchMakesNoGroupButStillFreesUnusedMeshes)
{
    SystemsScene scene;
    Ogre::MeshManager::getSingleton().createManual("UnusedMesh", Ogre::RGN_DEFAULT);
    const int counter = NextUniqueNameNumber();
    ImpostorGroupSet set;
    set.Init(scene.Manager(), "Nothing.*Atlas");
    EXPECT_TRUE(set.GetGroups().empty());
    EXPECT_EQ(NextUniqueNameNumber(), counter + 1);
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists("UnusedMesh", Ogre::RGN_DEFAULT));
    EXPECT_TRUE(scene.Manager()->hasEntity("Tree_Imposter_01_Atlas"));
}

namespace
{
// A card mesh of four corners (positions and texture coordinates, all at
// the origin) with six indices of the given type and values, on an entity of
// the atlas below a node of its own.
void AddCard(Ogre::SceneManager* manager, const std::string& name, Ogre::HardwareIndexBuffer::IndexType type,
             const std::array<uint16_t, 6>& indices, const char* atlas)
{
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name + "Mesh", Ogre::RGN_DEFAULT);
    Ogre::SubMesh* subMesh = mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->vertexData = OGRE_NEW Ogre::VertexData();
    subMesh->vertexData->vertexCount = 4;
    subMesh->vertexData->vertexDeclaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    subMesh->vertexData->vertexDeclaration->addElement(0, 12, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES);
    auto& buffers = Ogre::HardwareBufferManager::getSingleton();
    Ogre::HardwareVertexBufferSharedPtr vertices =
        buffers.createVertexBuffer(20, 4, Ogre::HardwareBuffer::HBU_STATIC, false);
    const std::array<float, 20> corners{};
    vertices->writeData(0, vertices->getSizeInBytes(), corners.data());
    subMesh->vertexData->vertexBufferBinding->setBinding(0, vertices);
    subMesh->indexData->indexBuffer = buffers.createIndexBuffer(type, 6, Ogre::HardwareBuffer::HBU_STATIC, false);
    subMesh->indexData->indexCount = 6;
    if (type == Ogre::HardwareIndexBuffer::IT_16BIT)
        subMesh->indexData->indexBuffer->writeData(0, sizeof(indices), indices.data());
    subMesh->setMaterialName(atlas);
    mesh->_setBounds(Ogre::AxisAlignedBox(-1, -1, -1, 1, 1, 1));
    mesh->load();
    manager->getRootSceneNode()->createChildSceneNode(name)->attachObject(manager->createEntity(name + "_Atlas", mesh));
}
}

TEST(ImpostorGroups, ACardOfAnotherLayoutIsLeftOutAndLogged)
{
    SystemsScene scene;
    // A card whose indices are 32-bit: read as 16-bit they would be garbage.
    // An atlas of its own: its group has no card to read.
    AddCard(scene.Manager(), "Wide_Imposter", Ogre::HardwareIndexBuffer::IT_32BIT, {}, "Town/halo_car");

    LogCapture log;
    ImpostorGroupSet set;
    set.Init(scene.Manager(), kCards);
    EXPECT_TRUE(log.Contains("Wide_Imposter_Atlas (part 0) has no 16-bit indices"));
    ASSERT_EQ(set.GetGroups().size(), 3u);
    EXPECT_EQ(set.GetGroups()[1]->GetVertexCount(), 4u);
    EXPECT_EQ(set.GetGroups()[2]->GetVertexCount(), 0u);
    EXPECT_EQ(set.GetGroups()[2]->GetMesh(), nullptr);
    EXPECT_FALSE(scene.Manager()->hasEntity("Wide_Imposter_Atlas"));
}

// A card's indices count within its own four corners: one past them would
// draw another card's corner, or read past the group's vertices.
TEST(ImpostorGroups, ACardWithAnIndexPastItsCornersIsLeftOutAndLogged)
{
    SystemsScene scene;
    AddCard(scene.Manager(), "Wild_Imposter", Ogre::HardwareIndexBuffer::IT_16BIT, {0, 1, 2, 0, 2, 4}, "Town/atlas_A");
    AddCard(scene.Manager(), "Good_Imposter", Ogre::HardwareIndexBuffer::IT_16BIT, {0, 1, 2, 0, 2, 3}, "Town/atlas_A");

    LogCapture log;
    ImpostorGroupSet set;
    set.Init(scene.Manager(), kCards);
    EXPECT_TRUE(log.Contains("ImpostorGroup: card Wild_Imposter_Atlas (part 0) has an index past its 4 vertices; "
                             "left out."));
    ASSERT_EQ(set.GetGroups().size(), 2u);
    const ImpostorGroup& a = *set.GetGroups()[0];
    EXPECT_EQ(a.GetVertexCount(), 16u) << "the kit's three cards and the good one";
    EXPECT_EQ(a.GetIndexCount(), 24u);
    for (uint32_t index : Indices(a))
        EXPECT_LT(index, a.GetVertexCount());
    EXPECT_FALSE(scene.Manager()->hasEntity("Wild_Imposter_Atlas"));
}
