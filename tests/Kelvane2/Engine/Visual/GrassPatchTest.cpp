#include "GrassTestScene.h"

#include <LogCapture.h>

#include <GrassCell.h>
#include <GrassController.h>
#include <GrassPatch.h>
#include <RandomGenerators.h>
#include <SurfaceFileWriter.h>
#include <SurfaceObjectHash.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreHardwareIndexBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <random>

namespace
{
// The shared generator's next value after this many draws from the test's seed.
uint32_t ValueAfterDraws(size_t draws)
{
    std::mt19937 reference(4242u);
    reference.discard(draws);
    return reference();
}

class GrassPatchTest : public GrassTestScene
{
protected:
    GrassPatchTest()
        : m_Ground(AddGround("Ground"))
        , m_Sample(AddSample("Tuft", Tuft()))
    {
    }

    // Grows a patch; null when it fails.
    std::unique_ptr<GrassPatch> Grow(const GrassGenerationParams& params)
    {
        auto patch = std::make_unique<GrassPatch>(nullptr, Scene());
        if (!patch->Init(params))
            return nullptr;
        return patch;
    }

    static int32_t InstanceCount(const GrassPatch& patch)
    {
        int32_t count = 0;
        for (const auto& cell : patch.GetCells())
            count += cell->GetInstanceCount();
        return count;
    }

    const float* Sent(const GrassPatch& patch, const std::string& constant) const
    {
        const Ogre::GpuProgramParametersSharedPtr parameters = patch.GetGrassPass()->getVertexProgramParameters();
        return parameters->getFloatPointer(parameters->getConstantDefinition(constant).physicalIndex);
    }

    Ogre::Entity* m_Ground;
    Ogre::Entity* m_Sample;
    std::unique_ptr<CUnitSurface> m_Field = FlatField();
};
}

TEST_F(GrassPatchTest, SubAreasSplitTheGroundIntoCellsInOrder)
{
    GrassGenerationParams params = Params(m_Sample, m_Ground, m_Field.get(), 10, 3);
    params.WidthSubAreas = params.HeightSubAreas = 2;
    const auto patch = Grow(params);
    ASSERT_TRUE(patch);
    const Ogre::Vector2 corners[4][2] = {
        {{0, 0}, {50, 50}}, {{0, 50}, {50, 100}}, {{50, 0}, {100, 50}}, {{50, 50}, {100, 100}}};
    ASSERT_EQ(4u, patch->GetCells().size());
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(corners[i][0], patch->GetCells()[i]->GetLowerCorner());
        EXPECT_EQ(corners[i][1], patch->GetCells()[i]->GetUpperCorner());
        EXPECT_TRUE(patch->GetCells()[i]->GetInstances().empty()) << "baked, then dropped";
    }
    EXPECT_EQ(300, InstanceCount(*patch));
    EXPECT_EQ(ValueAfterDraws(300 * 3 + 300), SharedRandom()()) << "x, y and scale per instance, then its turn";
}

TEST_F(GrassPatchTest, ABlackHeightMapUsesUpTenAttemptsPerInstanceAndGrowsNothing)
{
    const auto patch = Grow(Params(m_Sample, m_Ground, m_Field.get(), 10, 3, 0));
    ASSERT_TRUE(patch) << "an empty patch still counts as grown";
    EXPECT_TRUE(patch->IsReady());
    EXPECT_TRUE(patch->GetCells().empty());
    EXPECT_EQ(ValueAfterDraws(3000 * 2), SharedRandom()()) << "3000 attempts of two draws";
}

TEST_F(GrassPatchTest, InstancesAreScaledByTheHeightMap)
{
    struct Case
    {
        uint8_t red;
        float totalScale;
        int minHeight;
        bool grows;
    };
    const Case cases[] = {
        {128, 1.0f, 0, true},
        {128, 2.5f, 127, true},
        {128, 1.0f, 129, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.red) << " x " << c.totalScale << ", min " << c.minHeight);
        GrassGenerationParams params = Params(m_Sample, m_Ground, m_Field.get(), 4, 1, c.red);
        params.TotalScale = c.totalScale;
        params.MinHeight = c.minHeight;
        const auto patch = Grow(params);
        ASSERT_TRUE(patch);
        if (!c.grows)
        {
            EXPECT_TRUE(patch->GetCells().empty());
            continue;
        }
        ASSERT_EQ(1u, patch->GetCells().size());
        const std::vector<float> vertices = ReadVertices(*patch->GetCells()[0]);
        ASSERT_EQ(16u * 24 * 6, vertices.size());
        const float scale = c.red / 255.0f * c.totalScale;
        for (size_t v = 0; v < vertices.size(); v += 6)
        {
            ASSERT_FLOAT_EQ(scale, vertices[v + 5]) << "vertex " << v / 6;
            ASSERT_TRUE(vertices[v + 2] == 0.0f || std::fabs(vertices[v + 2] - 4 * scale) < 1e-5f)
                << "the tuft stands on the ground, scaled: " << vertices[v + 2];
        }
    }
}

TEST_F(GrassPatchTest, CellsUse16BitIndicesOnlyWhileEveryNumberFits)
{
    TexturedPart wide = Tuft();
    wide.positions.resize(100, Ogre::Vector3::ZERO);
    wide.uvs.resize(100, Ogre::Vector2::ZERO);
    wide.indices.resize(6);
    Ogre::Entity* wideSample = AddSample("Wide", wide);
    struct Case
    {
        Ogre::Entity* sample;
        int cells;
        float perCell;
        Ogre::HardwareIndexBuffer::IndexType type;
        size_t vertices;
        size_t indices;
    };
    const Case cases[] = {
        {m_Sample, 10, 20, Ogre::HardwareIndexBuffer::IT_32BIT, 48000, 72000},
        {m_Sample, 10, 18, Ogre::HardwareIndexBuffer::IT_16BIT, 43200, 64800},
        {wideSample, 10, 7, Ogre::HardwareIndexBuffer::IT_32BIT, 70000, 4200},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.vertices);
        const auto patch = Grow(Params(c.sample, m_Ground, m_Field.get(), c.cells, c.perCell));
        ASSERT_TRUE(patch);
        ASSERT_EQ(1u, patch->GetCells().size());
        const Ogre::SubMesh* mesh = patch->GetCells()[0]->GetEntity()->getMesh()->getSubMesh(0);
        EXPECT_EQ(c.type, mesh->indexData->indexBuffer->getType());
        EXPECT_EQ(c.vertices, mesh->vertexData->vertexCount);
        EXPECT_EQ(c.indices, mesh->indexData->indexCount);
    }
}

TEST_F(GrassPatchTest, CellsShowUpToTheMaximumDrawDistance)
{
    const auto patch = Grow(Params(m_Sample, m_Ground, m_Field.get(), 2, 1));
    ASSERT_TRUE(patch);
    ASSERT_EQ(1u, patch->GetCells().size());
    // The tuft is 2 wide: the cell's box reaches 1 beyond its rectangle.
    Ogre::SceneNode* eye = m_Root.GetCamera()->getParentSceneNode();
    eye->setPosition(-1.0f - 250.0f, -1.0f, 0.0f);
    patch->Update();
    EXPECT_TRUE(patch->GetCells()[0]->GetEntity()->isVisible()) << "nothing measured before a frame was drawn";

    m_Root.RenderFrame();
    struct Case
    {
        float distance;
        bool visible;
    };
    for (const Case& c : {Case{250.0f, true}, Case{249.99f, false}, Case{1000.0f, true}})
    {
        SCOPED_TRACE(c.distance);
        patch->m_MaxDrawDistance = c.distance;
        patch->Update();
        EXPECT_FLOAT_EQ(250.0f, patch->GetCells()[0]->GetCameraDistance());
        EXPECT_EQ(c.visible, patch->GetCells()[0]->GetEntity()->isVisible());
    }
}

TEST_F(GrassPatchTest, TheProgramGetsTheGroundTheDistanceAndTheTime)
{
    const auto field = FlatField(50.0f);
    const auto patch = Grow(Params(m_Sample, m_Ground, field.get(), 2, 1));
    ASSERT_TRUE(patch);
    patch->m_MaxDrawDistance = 1500.0f;
    patch->UpdateShaderParameters();
    EXPECT_EQ(Ogre::Vector4(0.02f, 0.02f, 0, 0), Ogre::Vector4(Sent(*patch, "groundVector")));
    EXPECT_EQ(Ogre::Vector4(500, 0.001f, 0, 0), Ogre::Vector4(Sent(*patch, "grassDistance")));

    m_Root.RenderFrame();
    for (int frame = 1; frame <= 2; ++frame)
    {
        m_Clock.Step(0.25f);
        patch->Update();
        EXPECT_FLOAT_EQ(0.25f * frame, *Sent(*patch, "time"));
    }
}

TEST_F(GrassPatchTest, BadParametersAreLoggedAndGrowNoPatch)
{
    struct Case
    {
        const char* message;
        void (*spoil)(GrassGenerationParams&);
    };
    const Case cases[] = {
        {"Grass instance is NULL.", [](GrassGenerationParams& p) { p.Sample = nullptr; }},
        {"Grass surface is NULL.", [](GrassGenerationParams& p) { p.Surface = nullptr; }},
        {"Surface height cells must be > 0.", [](GrassGenerationParams& p) { p.HeightCells = 0; }},
        {"Surface width cells must be > 0.", [](GrassGenerationParams& p) { p.WidthCells = -1; }},
        {"Grasses per cell must be > 0.", [](GrassGenerationParams& p) { p.GrassPerCell = 0; }},
        {"Failed to load height map.",
         [](GrassGenerationParams& p) {
             p.HeightMap = Ogre::Image();
             p.HeightMapName = "Missing.jpg";
         }},
        {"Width sub areas must be greater than 0.", [](GrassGenerationParams& p) { p.WidthSubAreas = 0; }},
        {"Height sub areas must be greater than 0.", [](GrassGenerationParams& p) { p.HeightSubAreas = 0; }},
        {"Grass min height must be in range [0..255].", [](GrassGenerationParams& p) { p.MinHeight = 256; }},
        {"Grass min height must be in range [0..255].", [](GrassGenerationParams& p) { p.MinHeight = -1; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        GrassGenerationParams params = Params(m_Sample, m_Ground, m_Field.get(), 2, 1);
        c.spoil(params);
        LogCapture log;
        EXPECT_FALSE(Grow(params));
        EXPECT_EQ((std::vector<std::string>{std::string("Error while generating grass. ") + c.message,
                                            "Error while generating grass. Bad parameters passed."}),
                  log.Lines());
    }
}

TEST_F(GrassPatchTest, HeightMapsLoadByTheirNamesAndBrokenOnesAreRefused)
{
    WriteHeightMap("Meadow.jpg", 200);
    WriteFile("Broken.jpg", "not an image at all");
    Publish();
    GrassGenerationParams params;
    params.HeightMapName = "Meadow.jpg";
    ASSERT_TRUE(params.LoadHeightMap());
    EXPECT_EQ(8u, params.HeightMap.getWidth());
    EXPECT_NEAR(200 / 255.0f, params.HeightMap.getColourAt(3, 3, 0).r, 1e-6f);

    LogCapture log;
    params = GrassGenerationParams();
    params.HeightMapName = "Broken.jpg";
    EXPECT_FALSE(params.LoadHeightMap());
    EXPECT_TRUE(log.Contains("While loading Broken.jpg")) << "a clear error, no crash";
    params.HeightMapName = "Nowhere.jpg";
    EXPECT_FALSE(params.LoadHeightMap());
}

TEST_F(GrassPatchTest, SamplesNeedOneMeshAndSurfacesShouldHaveOne)
{
    Ogre::Entity* twin = PlaceEntity(Scene(), "Twin", MakeTexturedMesh("TwinMesh", {Tuft(), Tuft()}));
    LogCapture log;
    EXPECT_FALSE(Grow(Params(twin, m_Ground, m_Field.get(), 2, 1)));
    EXPECT_TRUE(log.Contains(
        "Error while generating grass. Grass sample(\"Twin\") has wrong number of meshes. One mesh required."));

    Ogre::Entity* ground = PlaceEntity(
        Scene(), "DoubleGround",
        MakeTexturedMesh("DoubleGroundMesh", {Square(100, "GroundMaterial"), Square(100, "GroundMaterial")}));
    EXPECT_TRUE(Grow(Params(m_Sample, ground, m_Field.get(), 2, 1)));
    EXPECT_TRUE(log.Contains("Warning. Grass surface must contain one mesh. \"DoubleGround\""));
}

TEST_F(GrassPatchTest, APatchTakesItsMeshesAndMaterialAlong)
{
    auto patch = Grow(Params(m_Sample, m_Ground, m_Field.get(), 4, 2));
    ASSERT_TRUE(patch);
    const std::string material = patch->GetGrassMaterial()->getName();
    const std::string mesh = patch->GetCells()[0]->GetEntity()->getMesh()->getName();
    const std::string entity = patch->GetCells()[0]->GetEntity()->getName();
    EXPECT_EQ(0u, material.find("GrassMaterial"));
    EXPECT_EQ(0u, mesh.find("GrassMesh"));
    EXPECT_EQ(0u, entity.find("TuftMesh")) << "named after the sample's mesh";
    EXPECT_EQ("BladeGreen", patch->GetGrassPass()->getTextureUnitState(0)->getTextureName());
    EXPECT_EQ("GroundLight", patch->GetGrassPass()->getTextureUnitState("Lightmap")->getTextureName());

    // A sample and a ground whose units have no texture leave the template's units as they are.
    Ogre::MaterialManager::getSingleton().getByName("Diffuse")->clone("BareBlade");
    Ogre::MaterialManager::getSingleton().getByName("Diffuse-Lightmap")->clone("BareGround");
    Ogre::Entity* bareSample = AddSample("BareTuft", Box({-1, -1, 0}, {1, 1, 4}, "BareBlade"));
    Ogre::Entity* bareGround =
        PlaceEntity(Scene(), "BareGround", MakeTexturedMesh("BareGroundMesh", {Square(100, "BareGround")}));
    const auto bare = Grow(Params(bareSample, bareGround, m_Field.get(), 4, 2));
    ASSERT_TRUE(bare);
    EXPECT_GT(InstanceCount(*bare), 0);

    LogCapture log;
    patch.reset();
    EXPECT_TRUE(log.Contains("Removing " + mesh + ", " + entity));
    EXPECT_FALSE(Scene()->hasEntity(entity));
    EXPECT_FALSE(Scene()->hasSceneNode(entity));
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists(mesh));
    EXPECT_FALSE(Ogre::MaterialManager::getSingleton().resourceExists(material));
}

TEST_F(GrassPatchTest, HeightFieldsComeFromTheSurfaceFileOfThePresentMesh)
{
    GrassController controller(Scene(), &m_Tuning, "Grass", 0);
    Ogre::Entity* current = AddGround("Current", 100.0f, 0.0f);
    Ogre::Entity* stale = AddGround("Stale", 100.0f, 0.0f);
    Ogre::Entity* missing = AddGround("Missing", 100.0f, 3.0f);
    const SurfaceObjectHash hash = SurfaceObjectHash::Of(current);
    for (const auto& [name, hashX] : {std::pair<std::string, uint32_t>{"Current", hash.X}, {"Stale", hash.X + 1}})
    {
        SurfaceFileWriter file(SurfaceFileWriter::GridHeader(hashX, hash.Y, hash.Z, 0, 0, 50, 50, 2, 2));
        for (int row = 0; row <= 2; ++row)
            for (int column = 0; column <= 2; ++column)
                file.AddNode(row, column, 7.0f);
        WriteFile(name + ".bin", file.ToBytes());
    }
    Publish();

    LogCapture log;
    Ogre::Vector3 point;
    CUnitSurface* loaded = controller.GetSurface(current, 10, 10);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(loaded->GetSurfacePosition(point, 30, 30));
    EXPECT_FLOAT_EQ(7.0f, point.z) << "the file's heights";
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(loaded, controller.GetSurface(current, 3, 3)) << "cached, whatever the cell counts";

    for (Ogre::Entity* ground : {stale, missing})
    {
        SCOPED_TRACE(ground->getName());
        CUnitSurface* generated = controller.GetSurface(ground, 10, 10);
        ASSERT_TRUE(generated);
        ASSERT_TRUE(generated->GetSurfacePosition(point, 30, 30));
        EXPECT_FLOAT_EQ(ground == missing ? 3.0f : 0.0f, point.z) << "cast at the mesh";
        EXPECT_TRUE(log.Contains("Error loading grass surface " + ground->getName() +
                                 ".bin at GrassController::GetSurface."));
    }

    Ogre::Entity* loose = Scene()->createEntity("Loose", current->getMesh());
    EXPECT_EQ(nullptr, controller.GetSurface(loose, 10, 10));
    EXPECT_TRUE(
        log.Contains("Error while generating grass. Unable to generate surface at GrassController::GetSurface."));
    Scene()->getRootSceneNode()->createChildSceneNode()->attachObject(loose);
    EXPECT_TRUE(controller.GetSurface(loose, 10, 10)) << "a failure is not cached";
}
