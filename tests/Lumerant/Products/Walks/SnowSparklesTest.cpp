// The glittering snow on small carriers of the tests' own, drawn by GL: which
// carrier vertices glitter (light, mask), the blocks built only when seen,
// the glints scattered again when the values change, and carriers it cannot read.
#include "Walks/Hoarwend/CSnowSparkles.h"

#include <GLRenderRoot.h>
#include <ImageFiles.h>
#include <LogCapture.h>
#include <RandomGenerators.h>
#include <TestPaths.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

namespace
{
using Walks::CSnowSparkles;
using Walks::TSparkleBlock;

struct CarrierVertex
{
    Ogre::Vector3 position;
    Ogre::Vector3 normal;
    Ogre::Vector2 uv1;
};

// Every glint of every block.
size_t SnowSparklesGlintCount(const CSnowSparkles& sparkles)
{
    size_t count = 0;
    for (const TSparkleBlock& block : sparkles.GetBlocks())
        count += block.sparkles.size();
    return count;
}

class SnowSparklesTest : public ::testing::Test
{
protected:
    SnowSparklesTest()
    {
        m_Root.AddFolder(TestPaths::BinDir() + "/Resources/Hoarwend/Materials");
        m_Folder = TestPaths::MakeTempDir("sparkle-masks");
        SharedRandom().seed(7);
    }

    // A carrier of one sub-mesh with its own vertices: position, normal, two
    // texture sets (uv0 unused), or without the second set.
    Ogre::Entity* Carrier(const std::vector<CarrierVertex>& vertices, bool secondSet = true)
    {
        const std::string name = "carrier" + std::to_string(m_Carriers++);
        Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name, "General");
        Ogre::SubMesh* subMesh = mesh->createSubMesh();
        subMesh->useSharedVertices = false;
        subMesh->vertexData = new Ogre::VertexData();
        Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
        size_t size = 0;
        size += declaration->addElement(0, size, Ogre::VET_FLOAT3, Ogre::VES_POSITION).getSize();
        size += declaration->addElement(0, size, Ogre::VET_FLOAT3, Ogre::VES_NORMAL).getSize();
        size += declaration->addElement(0, size, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0).getSize();
        if (secondSet)
            size += declaration->addElement(0, size, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 1).getSize();
        std::vector<float> data;
        Ogre::AxisAlignedBox bounds;
        for (const CarrierVertex& v : vertices)
        {
            data.insert(data.end(), {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z,
                                     0.0f, 0.0f});
            if (secondSet)
                data.insert(data.end(), {v.uv1.x, v.uv1.y});
            bounds.merge(v.position);
        }
        Ogre::HardwareVertexBufferSharedPtr buffer = Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
            size, vertices.size(), Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, true);
        buffer->writeData(0, data.size() * sizeof(float), data.data(), true);
        subMesh->vertexData->vertexBufferBinding->setBinding(0, buffer);
        subMesh->vertexData->vertexCount = vertices.size();
        subMesh->operationType = Ogre::RenderOperation::OT_POINT_LIST;
        mesh->_setBounds(bounds, false);
        mesh->load();
        Ogre::Entity* entity = m_Root.GetSceneManager()->createEntity(name, name, "General");
        m_Root.GetSceneManager()->getRootSceneNode()->createChildSceneNode()->attachObject(entity);
        // As in the scene, only the glints are drawn.
        entity->setVisible(false);
        return entity;
    }

    // A sparkle object linked under "S", with the light travelling straight down.
    void Link(CSnowSparkles& sparkles, int blocksPerSide = 1)
    {
        m_Tuning.SetParameter("S.LightDirection.x", 0.0f);
        m_Tuning.SetParameter("S.LightDirection.y", 0.0f);
        m_Tuning.SetParameter("S.LightDirection.z", -1.0f);
        sparkles.sceneManager = m_Root.GetSceneManager();
        sparkles.blocksPerSide = blocksPerSide;
        sparkles.AddToTuningControl(&m_Tuning, "S");
    }

    // A mask picture of the texels' brightness, one row, in the tests' folder.
    std::string Mask(const std::vector<float>& row)
    {
        const std::string name = "mask" + std::to_string(m_Masks++) + ".tga";
        RgbaImage image = BlankImage(static_cast<int>(row.size()), 1, 255);
        for (size_t x = 0; x < row.size(); ++x)
            PutPixel(image, static_cast<int>(x), 0, row[x], row[x], row[x]);
        EXPECT_TRUE(WriteTarga(m_Folder + "/" + name, image));
        return name;
    }

    // The camera at eye looking at target, seeing only a narrow cone.
    void Look(const Ogre::Vector3& eye, const Ogre::Vector3& target)
    {
        Ogre::Camera* camera = m_Root.GetCamera();
        Ogre::SceneNode* node = camera->getParentSceneNode();
        node->setPosition(eye);
        node->lookAt(target, Ogre::Node::TS_WORLD);
        camera->setFOVy(Ogre::Degree(10));
        camera->setNearClipDistance(1.0f);
        camera->setFarClipDistance(100000.0f);
    }

    GLRenderRoot m_Root;
    TuningControl m_Tuning;
    std::string m_Folder;
    int m_Carriers = 0;
    int m_Masks = 0;
};
}

TEST_F(SnowSparklesTest, OnlyVerticesFacingTheLightOnBrightMaskTexelsGlitter)
{
    const std::string white = Mask({1, 1, 1, 1});
    // Only the second of four texels, at a quarter of the width, is bright.
    const std::string quarter = Mask({0, 1, 0, 0});
    m_Root.AddFolder(m_Folder, "Masks");
    const struct
    {
        const char* what;
        Ogre::Vector3 normal;
        std::string mask;
        float threshold;
        Ogre::Vector2 uv1;
        bool glitters;
    } cases[] = {
        {"facing the light", {0, 0, 1}, "", 0.3f, {0, 0}, true},
        {"perpendicular to the light", {1, 0, 0}, "", 0.3f, {0, 0}, true},
        {"facing away", {0, 0, -1}, "", 0.3f, {0, 0}, false},
        {"white mask, threshold 1", {0, 0, 1}, white, 1.0f, {0.5f, 0.5f}, false},
        {"white mask, threshold 0.9", {0, 0, 1}, white, 0.9f, {0.5f, 0.5f}, true},
        {"uv 1.25 wraps to the bright quarter", {0, 0, 1}, quarter, 0.5f, {1.25f, 0.5f}, true},
        {"uv 0.5 is dark", {0, 0, 1}, quarter, 0.5f, {0.5f, 0.5f}, false},
        {"uv -0.75 wraps to the bright quarter", {0, 0, 1}, quarter, 0.5f, {-0.75f, 0.5f}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CSnowSparkles sparkles;
        m_Tuning.SetParameter("S.MaskThreshold", c.threshold);
        m_Tuning.SetParameter("S.SparklesMultiplier", 3.0f);
        Link(sparkles);
        if (!c.mask.empty())
        {
            sparkles.LoadMask(c.mask);
            ASSERT_TRUE(sparkles.HasMask());
        }
        sparkles.Init(Carrier({{{0, 0, 0}, c.normal, c.uv1}}));
        EXPECT_EQ(c.glitters ? 3u : 0u, SnowSparklesGlintCount(sparkles));
        for (const TSparkleBlock& block : sparkles.GetBlocks())
        {
            for (const TSparkleBlock::Sparkle& glint : block.sparkles)
            {
                // Ten units above the surface, the tilted normal still facing the light.
                EXPECT_NEAR(10.0f, glint.position.dotProduct(c.normal), 1e-3f);
                EXPECT_LE(glint.normal.dotProduct(sparkles.GetLightDirection()), 0.0f);
                EXPECT_NEAR(1.0f, glint.normal.length(), 1e-4f);
            }
        }
    }
    CSnowSparkles withoutFile;
    Link(withoutFile);
    withoutFile.LoadMask("NoSuchMask.tga");
    EXPECT_FALSE(withoutFile.HasMask());
}

TEST_F(SnowSparklesTest, ABlockBuildsItsMeshOnceWhenFirstSeenAndHidesOutOfView)
{
    // A 4 x 4 grid of vertices over 3000 x 3000 units: one vertex per block.
    std::vector<CarrierVertex> grid;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            grid.push_back({{-1500.0f + 1000.0f * i, -1500.0f + 1000.0f * j, 0}, {0, 0, 1}, {0, 0}});
    CSnowSparkles sparkles;
    Link(sparkles, 4);
    sparkles.Init(Carrier(grid));
    ASSERT_EQ(16u, sparkles.GetBlocks().size());
    for (const TSparkleBlock& block : sparkles.GetBlocks())
        EXPECT_EQ(1u, block.sparkles.size());

    // Looking down at the first vertex only.
    Look({-1500, -1500, 3000}, {-1500, -1500, 0});
    sparkles.Update(m_Root.GetCamera());
    ASSERT_TRUE(sparkles.GetMaterial());
    EXPECT_EQ(0u, sparkles.GetMaterial()->getName().rfind("SnowSparckle", 0));
    std::vector<const TSparkleBlock*> built;
    for (const TSparkleBlock& block : sparkles.GetBlocks())
    {
        if (block.GetEntity())
            built.push_back(&block);
        else
            EXPECT_TRUE(block.dirty);
    }
    ASSERT_EQ(1u, built.size());
    const TSparkleBlock& seen = *built.front();
    EXPECT_TRUE(seen.box.contains(Ogre::Vector3(-1500, -1500, 10)));
    Ogre::Entity* entity = seen.GetEntity();
    EXPECT_EQ(0u, entity->getName().rfind("sparkles", 0));
    EXPECT_EQ(TSparkleBlock::kRenderQueue, entity->getRenderQueueGroup());
    EXPECT_TRUE(entity->getVisible());
    EXPECT_EQ(sparkles.GetMaterial(), entity->getSubEntity(0)->getMaterial());
    EXPECT_EQ(4u, seen.GetMesh()->getSubMesh(0)->vertexData->vertexCount);
    EXPECT_EQ(6u, seen.GetMesh()->getSubMesh(0)->indexData->indexCount);

    sparkles.Update(m_Root.GetCamera());
    EXPECT_EQ(entity, seen.GetEntity()) << "built once";

    // Looking at the opposite corner: the first block hides, the far one builds.
    Look({1500, 1500, 3000}, {1500, 1500, 0});
    sparkles.Update(m_Root.GetCamera());
    EXPECT_EQ(entity, seen.GetEntity());
    EXPECT_FALSE(entity->getVisible());
    size_t withMesh = 0;
    for (const TSparkleBlock& block : sparkles.GetBlocks())
        withMesh += block.GetEntity() ? 1 : 0;
    EXPECT_EQ(2u, withMesh);
}

TEST_F(SnowSparklesTest, ValueChangesAfterInitScatterTheGlintsAgain)
{
    std::vector<CarrierVertex> grid;
    for (int i = 0; i < 10; ++i)
        grid.push_back({{100.0f * i, 0, 0}, {0, 0, 1}, {0, 0}});
    CSnowSparkles sparkles;
    Link(sparkles, 2);
    sparkles.Init(Carrier(grid));
    Look({450, 0, 3000}, {450, 0, 0});
    m_Root.GetCamera()->setFOVy(Ogre::Degree(60));
    sparkles.Update(m_Root.GetCamera());
    for (const TSparkleBlock& block : sparkles.GetBlocks())
        EXPECT_FALSE(block.dirty && !block.sparkles.empty());
    EXPECT_EQ(10u, SnowSparklesGlintCount(sparkles));

    // The light turns: scattered again, every block to be rebuilt when seen.
    m_Tuning.SetParameter("S.LightDirection.x", -1.0f);
    EXPECT_EQ(Ogre::Vector3(-1, 0, -1).normalisedCopy(), sparkles.GetLightDirection());
    EXPECT_EQ(10u, SnowSparklesGlintCount(sparkles));
    for (const TSparkleBlock& block : sparkles.GetBlocks())
        EXPECT_TRUE(block.dirty);

    m_Tuning.SetParameter("S.SparklesMultiplier", 2.0f);
    EXPECT_EQ(20u, SnowSparklesGlintCount(sparkles));

    // Pushed beyond the margin taken at Init, glints fall outside every block.
    LogCapture log;
    m_Tuning.SetParameter("S.PositionDistortionRange", 5000.0f);
    EXPECT_LT(SnowSparklesGlintCount(sparkles), 20u);
    EXPECT_TRUE(log.Contains("ERROR: Failed to find sparkle block for sparkle."));
    for (const TSparkleBlock& block : sparkles.GetBlocks())
        for (const TSparkleBlock::Sparkle& glint : block.sparkles)
            EXPECT_TRUE(block.box.contains(glint.position));
}

TEST_F(SnowSparklesTest, ACarrierWithoutItsSecondTextureSetGivesNoGlints)
{
    LogCapture log;
    CSnowSparkles sparkles;
    Link(sparkles);
    Ogre::Entity* carrier = Carrier({{{0, 0, 0}, {0, 0, 1}, {0, 0}}}, false);
    sparkles.Init(carrier);
    EXPECT_EQ(0u, SnowSparklesGlintCount(sparkles));
    EXPECT_TRUE(log.Contains("ERROR: Snow sparkle carrier " + carrier->getMesh()->getName() + " lacks"));
    sparkles.Update(m_Root.GetCamera());
}

TEST_F(SnowSparklesTest, ABlockOfMoreThan16384GlintsIndexesThemAllWithWideIndices)
{
    m_Tuning.SetParameter("S.SparklesMultiplier", 20000.0f);
    CSnowSparkles sparkles;
    Link(sparkles);
    sparkles.Init(Carrier({{{0, 0, 0}, {0, 0, 1}, {0, 0}}}));
    Look({0, 0, 1000}, {0, 0, 0});
    sparkles.Update(m_Root.GetCamera());
    const TSparkleBlock& block = sparkles.GetBlocks().front();
    ASSERT_TRUE(block.GetMesh());
    const Ogre::HardwareIndexBufferSharedPtr& indices = block.GetMesh()->getSubMesh(0)->indexData->indexBuffer;
    ASSERT_EQ(Ogre::HardwareIndexBuffer::IT_32BIT, indices->getType());
    EXPECT_EQ(120000u, block.GetMesh()->getSubMesh(0)->indexData->indexCount);
    m_Root.RenderFrame();
}
