// The info pointer's band: its mesh as the material's programs expect it,
// where it stands in the scene, its tuning values and its removal.
#include "Orbelline/Navigation/InfoPointer.h"

#include <HeadlessSceneRoot.h>
#include <LogCapture.h>
#include <TestRerun.h>
#include <TuningControl.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreTextureManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using Orbelline3D::CInfoPointer;

namespace
{
class InfoPointerTest : public ::testing::Test
{
protected:
    InfoPointerTest()
    {
        Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create("InfoPointer", "General");
        material->getTechnique(0)->getPass(0)->createTextureUnitState();
    }

    Ogre::SceneManager* Scene() const { return m_Root.GetSceneManager(); }

    HeadlessSceneRoot m_Root;
    // Texture units need a texture manager; the headless root has none.
    Ogre::DefaultTextureManager m_Textures;
    TuningControl m_Tuning;
};

struct BandVertex
{
    float x, y, z;
    uint8_t colour[4];
    float u, v;
};
}

TEST_F(InfoPointerTest, AfterSixUniqueNamesTheBandIsInfoPointer7AndItsRemovalFreesTheNext)
{
    if (TestRerun::InANewProcess())
        return;
    for (int i = 0; i < 6; ++i)
        MakeUniqueName("Other");
    auto pointer = std::make_unique<CInfoPointer>(Scene(), &m_Tuning);
    EXPECT_EQ("InfoPointer7", pointer->GetEntity()->getName());
    EXPECT_EQ("InfoPointer7", pointer->GetEntity()->getMesh()->getName());

    pointer.reset();
    EXPECT_FALSE(Scene()->hasEntity("InfoPointer7"));
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists("InfoPointer7"));
    CInfoPointer next(Scene(), &m_Tuning);
    EXPECT_EQ("InfoPointer8", next.GetEntity()->getName());
}

// Eight 24-byte vertices (position, RGBA bytes, uv), the near quad on the
// left half of the texture, the far one on the right, black at its far end.
TEST_F(InfoPointerTest, TheBandIsTwoQuadsOfTheLayoutTheProgramsRead)
{
    CInfoPointer pointer(Scene(), &m_Tuning);
    Ogre::Entity* entity = pointer.GetEntity();
    ASSERT_NE(nullptr, entity);
    const Ogre::MeshPtr& mesh = entity->getMesh();
    ASSERT_EQ(1u, mesh->getNumSubMeshes());
    Ogre::SubMesh* band = mesh->getSubMesh(0);
    EXPECT_FALSE(band->useSharedVertices);
    EXPECT_EQ(Ogre::RenderOperation::OT_TRIANGLE_LIST, band->operationType);
    EXPECT_EQ("InfoPointer", band->getMaterialName());

    const Ogre::VertexDeclaration::VertexElementList& elements = band->vertexData->vertexDeclaration->getElements();
    ASSERT_EQ(3u, elements.size());
    const struct
    {
        size_t offset;
        Ogre::VertexElementType type;
        Ogre::VertexElementSemantic semantic;
    } layout[] = {{0, Ogre::VET_FLOAT3, Ogre::VES_POSITION},
                  {12, Ogre::VET_UBYTE4_NORM, Ogre::VES_DIFFUSE},
                  {16, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES}};
    auto element = elements.begin();
    for (const auto& expected : layout)
    {
        EXPECT_EQ(0, element->getSource());
        EXPECT_EQ(expected.offset, element->getOffset());
        EXPECT_EQ(expected.type, element->getType());
        EXPECT_EQ(expected.semantic, element->getSemantic());
        ++element;
    }

    const BandVertex expected[] = {
        {0, -0.5f, 0, {255, 0, 0, 255}, 0, 0},   {0, 0.5f, 0, {255, 0, 0, 255}, 0, 1},
        {1, 0.5f, 0, {255, 0, 0, 255}, 0.5f, 1}, {1, -0.5f, 0, {255, 0, 0, 255}, 0.5f, 0},
        {0, -0.5f, 1, {255, 0, 0, 255}, 0.5f, 0}, {0, 0.5f, 1, {255, 0, 0, 255}, 0.5f, 1},
        {1, 0.5f, 1, {0, 0, 0, 255}, 1, 1},      {1, -0.5f, 1, {0, 0, 0, 255}, 1, 0},
    };
    ASSERT_EQ(8u, band->vertexData->vertexCount);
    Ogre::HardwareVertexBufferSharedPtr vertices = band->vertexData->vertexBufferBinding->getBuffer(0);
    ASSERT_EQ(24u, vertices->getVertexSize());
    BandVertex read[8];
    vertices->readData(0, sizeof(read), read);
    EXPECT_EQ(0, std::memcmp(expected, read, sizeof(read)));

    const uint16_t indices[] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    ASSERT_EQ(12u, band->indexData->indexCount);
    ASSERT_EQ(Ogre::HardwareIndexBuffer::IT_16BIT, band->indexData->indexBuffer->getType());
    uint16_t readIndices[12];
    band->indexData->indexBuffer->readData(0, sizeof(readIndices), readIndices);
    EXPECT_EQ(0, std::memcmp(indices, readIndices, sizeof(indices)));

    EXPECT_TRUE(mesh->getBounds().isInfinite());
    EXPECT_FLOAT_EQ(100000.0f, mesh->getBoundingSphereRadius());
    EXPECT_EQ(Scene()->getRootSceneNode(), entity->getParentSceneNode());
    EXPECT_EQ(104, entity->getRenderQueueGroup());
    EXPECT_EQ(2u, entity->getVisibilityFlags());
    EXPECT_TRUE(entity->getVisible());
    EXPECT_FALSE(pointer.show);
    EXPECT_FALSE(pointer.IsAnimating());
    EXPECT_FALSE(pointer.HasMovingObjects());
    const Ogre::TextureUnitState* unit =
        Ogre::MaterialManager::getSingleton().getByName("InfoPointer")->getTechnique(0)->getPass(0)->getTextureUnitState(0);
    EXPECT_EQ(Ogre::FO_LINEAR, unit->getTextureFiltering(Ogre::FT_MIP)) << "trilinear";
    EXPECT_EQ(Ogre::FO_LINEAR, unit->getTextureFiltering(Ogre::FT_MIN));
}

TEST_F(InfoPointerTest, AStoredTuningValueStaysAndTheOthersGetTheirDefaults)
{
    m_Tuning.SetParameter("InfoPointer.Width", 80.0f);
    CInfoPointer pointer(Scene(), &m_Tuning);
    const struct
    {
        const char* name;
        float value;
    } values[] = {{"InfoPointer.Width", 80.0f},         {"InfoPointer.MaxAlpha", 0.85f},
                  {"InfoPointer.AnimationSpeed", 5000.0f}, {"InfoPointer.MinLength", 150.0f},
                  {"InfoPointer.MaxLength", 1000.0f},   {"InfoPointer.DetachAlpha", 0.25f}};
    for (const auto& value : values)
    {
        ASSERT_TRUE(m_Tuning.HasParameter(value.name)) << value.name;
        EXPECT_FLOAT_EQ(value.value, m_Tuning.GetParameter(value.name, -1.0f).Value) << value.name;
    }
}

TEST_F(InfoPointerTest, WithoutItsMaterialThePointerLogsItAndMakesNoBand)
{
    Ogre::MaterialManager::getSingleton().remove("InfoPointer", "General");
    LogCapture log;
    CInfoPointer pointer(Scene(), &m_Tuning);
    EXPECT_EQ(nullptr, pointer.GetEntity());
    EXPECT_EQ(1u, log.Lines().size()) << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains("No material InfoPointer."));
    EXPECT_TRUE(m_Tuning.HasParameter("InfoPointer.Width")) << "the tuning values are there all the same";
}
