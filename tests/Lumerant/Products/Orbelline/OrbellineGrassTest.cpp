// The grass areas of the kit's "GrassTest.SSS": generation into cells by
// the density image, the tuning that reshapes them, the grass cache written
// and read back, the view test and the waving and fading constants.
#include "GrassKit.h"
#include "ShadingConstants.h"

#include "Orbelline/Grass/OrbellineGrass.h"
#include "Orbelline/Grass/OrbellineGrassArea.h"

#include <GLRenderRoot.h>
#include <ImageFiles.h>
#include <LogCapture.h>
#include <SceneFileBuilder.h>
#include <TestPaths.h>

#include <BlobCursor.h>
#include <RandomGenerators.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

using Orbelline3D::COrbellineGrass;
using Orbelline3D::COrbellineGrassArea;

namespace
{
constexpr unsigned kSize = 128;
// Vertices of the kit's tuft: three blades of four.
constexpr size_t kTuftVertices = 12;

class OrbellineGrassTest : public ::testing::Test
{
protected:
    OrbellineGrassTest()
        : m_Render(GLRenderRoot::Shown(kSize, kSize))
    {
        SharedRandom().seed(5489);
        LoadGrassKit(m_Render);
        m_Grass = std::make_unique<COrbellineGrass>(&m_Tuning, Scene());
    }

    Ogre::SceneManager* Scene() const { return m_Render.GetSceneManager(); }

    void Generate() { GenerateKitGrass(*m_Grass); }

    COrbellineGrassArea& Area(size_t i) { return *m_Grass->m_Areas.at(i); }

    // The copies in each cell of an area (0 for a cell without grass).
    static std::vector<size_t> CopiesPerCell(const COrbellineGrassArea& area)
    {
        std::vector<size_t> copies;
        for (Ogre::Entity* cell : area.GetCells())
            copies.push_back(cell ? cell->getMesh()->getSubMesh(0)->vertexData->vertexCount / kTuftVertices : 0);
        return copies;
    }

    static std::vector<uint8_t> ReadFile(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // The camera 300 units above the middle of the southern region, looking down at it.
    void LookAtSouthernGrass()
    {
        const float yaw = -0.1f, pitch = -0.25f;
        const Ogre::Vector3 up(std::cos(pitch) * std::sin(yaw), -std::cos(pitch) * std::cos(yaw), std::sin(pitch));
        Ogre::Camera* camera = m_Render.GetCamera();
        camera->setNearClipDistance(1.0f);
        camera->setFarClipDistance(5000.0f);
        Ogre::SceneNode* node = camera->getParentSceneNode();
        const Ogre::Vector3 side = up.crossProduct(Ogre::Vector3::UNIT_Z).normalisedCopy();
        node->setPosition(up * 18900.0f + side * 150.0f);
        node->lookAt(up * 18610.0f, Ogre::Node::TS_WORLD);
    }

    std::vector<uint8_t> Draw(float time)
    {
        for (COrbellineGrassArea* area : m_Grass->m_Areas)
            area->Update(m_Render.GetCamera(), time);
        m_Render.RenderFrame();
        return m_Render.ReadPixels();
    }

    size_t GreenPixels(const std::vector<uint8_t>& pixels) const
    {
        size_t green = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
            green += pixels[i + 1] > 60 && pixels[i + 1] > pixels[i] && pixels[i + 1] > pixels[i + 2];
        return green;
    }

    void SaveShot(const std::string& name)
    {
        if (const char* folder = std::getenv("ORBELLINE_SHOT_DIR"))
        {
            RgbaImage image{static_cast<int>(kSize), static_cast<int>(kSize), m_Render.ReadPixels()};
            EXPECT_TRUE(WritePng(std::string(folder) + "/" + name, image));
        }
    }

    GLRenderRoot m_Render;
    TuningControl m_Tuning;
    std::unique_ptr<COrbellineGrass> m_Grass;
};
}

TEST_F(OrbellineGrassTest, TenThousandCopiesLandInTheCellsOverDenseGrass)
{
    Generate();
    ASSERT_EQ(2u, m_Grass->m_Areas.size());
    EXPECT_EQ("Grass_surface_SAM_Grass_sample01_01", Area(0).GetName());
    for (size_t i = 0; i < 2; ++i)
    {
        const std::vector<size_t> copies = CopiesPerCell(Area(i));
        ASSERT_EQ(6u, copies.size());
        size_t total = 0;
        for (size_t c : copies)
            total += c;
        EXPECT_EQ(10000u, total) << i;
        // The density image is black on the right half: the last column stays empty.
        for (size_t row = 0; row < 2; ++row)
        {
            EXPECT_GT(copies[row * 3], 0u);
            EXPECT_EQ(0u, copies[row * 3 + 2]) << row;
            EXPECT_EQ(nullptr, Area(i).GetCells()[row * 3 + 2]);
        }
        for (size_t c = 0; c < 6; ++c)
            if (Area(i).GetCells()[c])
            {
                EXPECT_EQ(100, Area(i).GetCells()[c]->getRenderQueueGroup());
                EXPECT_FALSE(Area(i).GetCellRects()[c].IsEmpty());
            }
    }
    m_Grass->SetRenderQueueGroup(97);
    EXPECT_EQ(97, Area(1).GetCells()[0]->getRenderQueueGroup());

    const Ogre::MaterialPtr& material = Area(0).GetMaterial();
    EXPECT_EQ(0u, material->getName().rfind("grassMaterial", 0));
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    EXPECT_EQ("GrassBlade.png", pass->getTextureUnitState("Diffuse")->getTextureName());
    EXPECT_EQ("GrassLightmap_SAM.png", pass->getTextureUnitState("Lightmap")->getTextureName());
}

TEST_F(OrbellineGrassTest, TuningReshapesTheCellsAndTheWavesReachEveryArea)
{
    Generate();
    const std::string prefix = "Grass." + Area(0).GetName() + ".";
    const struct
    {
        float rows;
        size_t expected;
    } cases[] = {{0.0f, 1}, {25.0f, 10}, {3.7f, 3}};
    m_Tuning.SetParameter(prefix + "GrassCount", 300);
    for (const auto& c : cases)
    {
        m_Tuning.SetParameter(prefix + "VerticalSubdivs", c.rows);
        EXPECT_EQ(c.expected, Area(0).GetRows()) << c.rows;
        EXPECT_EQ(c.expected * 3, Area(0).GetCells().size()) << c.rows;
    }
    m_Tuning.SetParameter(prefix + "GrassCount", 0);
    EXPECT_TRUE(Area(0).GetCells().empty());
    EXPECT_EQ(6u, Area(1).GetCells().size());

    m_Tuning.SetParameter("Grass.WaveSpeed.X", 0.75f);
    for (size_t i = 0; i < 2; ++i)
    {
        const std::vector<float> speed = ConstantOf(VertexOf(Area(i).GetMaterial()), "waveSpeed");
        ASSERT_EQ(4u, speed.size());
        EXPECT_FLOAT_EQ(0.75f, speed[0]) << i;
        EXPECT_FLOAT_EQ(0.3f, speed[1]) << i;
    }
    EXPECT_EQ((std::vector<float>{5, 5, 0, 0}), ConstantOf(VertexOf(Area(1).GetMaterial()), "waveDistort"));
}

TEST_F(OrbellineGrassTest, ARegionWithoutDenseGrassEndsGenerationWithALogLine)
{
    Generate();
    const std::string prefix = "Grass." + Area(0).GetName() + ".";
    m_Tuning.SetParameter(prefix + "GrassCount", 50);
    LogCapture log;
    // No size reaches twice the sample's: no copy is ever taken.
    m_Tuning.SetParameter(prefix + "MinScale", 2.0f);
    EXPECT_TRUE(log.Contains("Grass_surface_SAM_Grass_sample01_01 placed 0 of 50 copies in 5000 tries"));
    for (Ogre::Entity* cell : Area(0).GetCells())
        EXPECT_EQ(nullptr, cell);
}

TEST_F(OrbellineGrassTest, TheCacheHoldsTheCellsAndReadsBackTheSamePicture)
{
    Generate();
    LookAtSouthernGrass();
    const std::vector<uint8_t> generated = Draw(0.0f);
    EXPECT_GT(GreenPixels(generated), 200u);
    SaveShot("GrassGenerated.png");

    const std::string path = TestPaths::MakeTempDir("GrassCache") + "/grass.bin";
    ASSERT_TRUE(m_Grass->SaveInstances(path));
    const std::vector<uint8_t> file = ReadFile(path);
    ASSERT_GT(file.size(), 16u);
    BlobCursor header(file.data(), file.size(), path);
    EXPECT_EQ(2u, header.ReadU32());
    EXPECT_EQ(16u, header.ReadU32());
    EXPECT_EQ(2u, header.ReadU32());
    const std::vector<std::vector<size_t>> copies = {CopiesPerCell(Area(0)), CopiesPerCell(Area(1))};

    m_Grass = std::make_unique<COrbellineGrass>(&m_Tuning, Scene());
    m_Grass->LoadInstances(file.data(), file.size(), path, Ogre::RGN_DEFAULT);
    ASSERT_EQ(2u, m_Grass->m_Areas.size());
    EXPECT_FALSE(Area(0).IsGenerating());
    EXPECT_EQ("Grass_surface_NAM_Grass_sample01_01", Area(1).GetName());
    EXPECT_EQ(copies[0], CopiesPerCell(Area(0)));
    EXPECT_EQ(copies[1], CopiesPerCell(Area(1)));
    const std::string again = path + ".again";
    ASSERT_TRUE(m_Grass->SaveInstances(again));
    EXPECT_EQ(file, ReadFile(again));

    EXPECT_EQ(generated, Draw(0.0f));
    SaveShot("GrassFromCache.png");

    // A reading area is never regenerated by its tuning.
    m_Tuning.SetParameter("Grass." + Area(0).GetName() + ".GrassCount", 10);
    EXPECT_EQ(copies[0], CopiesPerCell(Area(0)));
}

TEST_F(OrbellineGrassTest, ACacheCutShortIsRefusedWhole)
{
    Generate();
    const std::string path = TestPaths::MakeTempDir("GrassCache") + "/grass.bin";
    ASSERT_TRUE(m_Grass->SaveInstances(path));
    const std::vector<uint8_t> file = ReadFile(path);
    m_Grass = std::make_unique<COrbellineGrass>(&m_Tuning, Scene());
    const size_t entities = Scene()->getMovableObjects("Entity").size();
    for (size_t cut : {size_t(18), size_t(60), file.size() / 2, file.size() - 1})
    {
        EXPECT_THROW(m_Grass->LoadInstances(file.data(), cut, path, Ogre::RGN_DEFAULT), Ogre::Exception) << cut;
        EXPECT_TRUE(m_Grass->m_Areas.empty()) << cut;
        EXPECT_EQ(entities, Scene()->getMovableObjects("Entity").size()) << cut;
    }
    // A file of another version is not a cache: nothing, silently.
    std::vector<uint8_t> other = file;
    other[0] = 3;
    m_Grass->LoadInstances(other.data(), other.size(), path, Ogre::RGN_DEFAULT);
    EXPECT_TRUE(m_Grass->m_Areas.empty());

    // A cache that cannot be written says so and keeps nothing.
    LogCapture log;
    EXPECT_FALSE(m_Grass->SaveInstances(path + "/no/such/folder/grass.bin"));
    EXPECT_TRUE(log.Contains("Can't write the grass cache"));
}

TEST_F(OrbellineGrassTest, GrassGoneLeavesNoCellMeshOrMaterialBehind)
{
    const auto count = [](Ogre::ResourceManager& manager) {
        size_t resources = 0;
        for (auto it = manager.getResourceIterator(); it.hasMoreElements(); it.moveNext())
            ++resources;
        return resources;
    };
    const auto left = [&] {
        return std::vector<size_t>{Scene()->getMovableObjects("Entity").size(),
                                   count(Ogre::MeshManager::getSingleton()),
                                   count(Ogre::MaterialManager::getSingleton())};
    };
    const std::vector<size_t> before = left();
    Generate();
    const std::string path = TestPaths::MakeTempDir("GrassCache") + "/grass.bin";
    ASSERT_TRUE(m_Grass->SaveInstances(path));
    m_Grass = std::make_unique<COrbellineGrass>(&m_Tuning, Scene());
    const std::vector<uint8_t> file = ReadFile(path);
    m_Grass->LoadInstances(file.data(), file.size(), path, Ogre::RGN_DEFAULT);
    ASSERT_EQ(2u, m_Grass->m_Areas.size());
    m_Grass.reset();
    EXPECT_EQ(before, left());
}

TEST_F(OrbellineGrassTest, AHandWrittenCacheIsCheckedBeforeAnyCellIsMade)
{
    // One area whose second cell holds a triangle on the globe with the given indices.
    const auto cache = [](std::initializer_list<uint32_t> indices, float firstX) {
        std::vector<uint8_t> bytes;
        for (const uint32_t field : {2u, 16u, 1u, 0u})
            SceneFileBuilder::AppendU32(bytes, field);
        for (const std::string name : {"Hand", "GrassBlade.png", "GrassLightmap_SAM.png"})
        {
            SceneFileBuilder::AppendU32(bytes, static_cast<uint32_t>(name.size()));
            bytes.insert(bytes.end(), name.begin(), name.end());
            bytes.resize(bytes.size() + (4 - name.size() % 4) % 4, 0);
        }
        for (const uint32_t field : {2u, 0u, 3u, static_cast<uint32_t>(indices.size()), 4u})
            SceneFileBuilder::AppendU32(bytes, field);
        for (const Ogre::Vector2 corner : {Ogre::Vector2(firstX, 0), Ogre::Vector2(50, 0), Ogre::Vector2(0, 50)})
            SceneFileBuilder::AppendFloats(bytes, {corner.x, corner.y, 18600.0f, 0, 1, 0.5f, 0.5f});
        for (const uint32_t index : indices)
            SceneFileBuilder::AppendU32(bytes, index);
        return bytes;
    };
    const size_t entities = Scene()->getMovableObjects("Entity").size();
    const struct
    {
        std::initializer_list<uint32_t> indices;
        float firstX;
        bool read;
    } cases[] = {{{0, 1, 2}, 0.0f, true},
                 {{0, 1, 3}, 0.0f, false},
                 {{}, 0.0f, true},
                 {{0, 1, 2}, std::nanf(""), false},
                 {{0, 1, 2}, INFINITY, false}};
    for (const auto& c : cases)
    {
        const std::vector<uint8_t> bytes = cache(c.indices, c.firstX);
        auto grass = std::make_unique<COrbellineGrass>(&m_Tuning, Scene());
        if (c.read)
        {
            grass->LoadInstances(bytes.data(), bytes.size(), "hand.bin", Ogre::RGN_DEFAULT);
            ASSERT_EQ(1u, grass->m_Areas.size()) << c.indices.size() << " " << c.firstX;
            const std::vector<Ogre::Entity*>& cells = grass->m_Areas[0]->GetCells();
            ASSERT_EQ(2u, cells.size());
            EXPECT_EQ(nullptr, cells[0]);
            ASSERT_NE(nullptr, cells[1]);
            EXPECT_EQ(c.indices.size(), cells[1]->getMesh()->getSubMesh(0)->indexData->indexCount);
            m_Render.RenderFrame();
        }
        else
        {
            EXPECT_THROW(grass->LoadInstances(bytes.data(), bytes.size(), "hand.bin", Ogre::RGN_DEFAULT),
                         Ogre::Exception);
            EXPECT_TRUE(grass->m_Areas.empty());
        }
        grass.reset();
        EXPECT_EQ(entities, Scene()->getMovableObjects("Entity").size()) << c.indices.size() << " " << c.firstX;
    }
}

TEST_F(OrbellineGrassTest, AShortNameIsPaddedToFourBytes)
{
    Ogre::SceneNode* root = Scene()->getRootSceneNode();
    Ogre::Entity* surface = Scene()->createEntity("Ab", Scene()->getEntity("Grass_surface_SAM")->getMesh()->getName());
    Ogre::Entity* sample = Scene()->createEntity("Tu", Scene()->getEntity("Grass_sample01_01")->getMesh()->getName());
    root->attachObject(surface);
    root->attachObject(sample);
    m_Tuning.SetParameter("Grass.Ab_Tu.GrassCount", 0);
    COrbellineGrassArea area(&m_Tuning, Scene(), surface, sample);
    std::ostringstream out;
    area.WriteInstances(out);
    const std::string bytes = out.str();
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(std::string("\x05\0\0\0Ab_Tu\0\0\0", 12), bytes.substr(0, 12));
    // No cells: the record ends with a count of 0.
    EXPECT_EQ(std::string(4, '\0'), bytes.substr(bytes.size() - 4));
}

TEST_F(OrbellineGrassTest, OnlyCellsInViewShowAndTheyWaveAndFade)
{
    Generate();
    LookAtSouthernGrass();
    const size_t shown = Area(0).Update(m_Render.GetCamera(), 0.5f);
    EXPECT_GT(shown, 0u);
    EXPECT_EQ(0u, Area(1).Update(m_Render.GetCamera(), 0.5f));
    for (Ogre::Entity* cell : Area(1).GetCells())
        if (cell)
            EXPECT_FALSE(cell->getVisible());
    EXPECT_EQ(std::vector<float>{0.5f}, ConstantOf(VertexOf(Area(0).GetMaterial()), "time"));
    Area(0).m_bVisible = false;
    EXPECT_EQ(0u, Area(0).Update(m_Render.GetCamera(), 0.5f));
    Area(0).m_bVisible = true;

    Area(0).SetAlpha(0.25f);
    EXPECT_EQ(std::vector<float>{0.25f}, ConstantOf(FragmentOf(Area(0).GetMaterial()), "alpha"));
    Area(0).SetAlpha(1.0f);

    const std::vector<uint8_t> still = Draw(0.0f);
    const std::vector<uint8_t> waved = Draw(1.0f);
    EXPECT_NE(still, waved);
    Area(0).SetAlpha(0.0f);
    EXPECT_EQ(0u, GreenPixels(Draw(1.0f)));
}
