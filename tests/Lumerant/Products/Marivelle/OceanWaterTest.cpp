// The ocean surface seen from below on the kit: its own bump-mapped or plain
// material, the planar texture coordinates and the constants of a frame.
#include "OceanScene.h"

#include "Marivelle/Water/CWater.h"

#include <OgreEntity.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>

using namespace Marivelle3D;

namespace
{
// The surface's values: fog, three scroll speeds, levels, ambient, tiling.
void SetWaterValues(TuningControl& tuning)
{
    SetValues(tuning, {{"Fog.Density", 0.003f},
                       {"Fog.ColorR", 0.1f},
                       {"Fog.ColorG", 0.3f},
                       {"Fog.ColorB", 0.45f},
                       {"Water.Material.Bump.Displ1.x", 0.02f},
                       {"Water.Material.Bump.Displ1.y", -0.01f},
                       {"Water.Material.Bump.Displ2.x", 0.0f},
                       {"Water.Material.Bump.Displ2.y", 0.03f},
                       {"Water.Material.Bump.Displ3.x", -0.015f},
                       {"Water.Material.Bump.Displ3.y", 0.0f},
                       {"Water.Material.Bump.Tile.1", 8.0f},
                       {"Water.Material.Bump.Tile.2", 13.0f},
                       {"Water.Material.Bump.Tile.3", 21.0f},
                       {"Water.Material.Bump.Level", 0.6f},
                       {"Water.Material.SpecularLevel", 0.4f},
                       {"Water.Material.RefractionFactor", 0.05f},
                       {"Ambient.Water.r", 0.2f},
                       {"Ambient.Water.g", 0.25f},
                       {"Ambient.Water.b", 0.3f}});
}

// The first texture coordinates of the sub-mesh's vertices, u and v apart.
std::pair<std::vector<float>, std::vector<float>> TextureCoordinates(const Ogre::SubMesh& subMesh)
{
    const Ogre::VertexElement* element =
        subMesh.vertexData->vertexDeclaration->findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES, 0);
    const Ogre::HardwareVertexBufferSharedPtr buffer =
        subMesh.vertexData->vertexBufferBinding->getBuffer(element->getSource());
    std::vector<unsigned char> bytes(buffer->getSizeInBytes());
    buffer->readData(0, bytes.size(), bytes.data());
    std::vector<float> u, v;
    for (size_t i = 0; i < subMesh.vertexData->vertexCount; ++i)
    {
        float uv[2];
        std::memcpy(uv, bytes.data() + i * buffer->getVertexSize() + element->getOffset(), sizeof(uv));
        u.push_back(uv[0]);
        v.push_back(uv[1]);
    }
    return {u, v};
}

struct WaterScene
{
    WaterScene()
    {
        scene = new UnitsScene();
        harness = LoadOceanScene(scene);
    }

    Ogre::Entity* Surface() const { return scene->sceneManager->getEntity("Ocean01"); }
    Ogre::MaterialPtr SurfaceMaterial() const { return Surface()->getSubEntity(0)->getMaterial(); }

    UnitsScene* scene;
    std::unique_ptr<SceneHarness> harness;
};
}

TEST(OceanWaterTest, TheBumpedSurfaceScrollsItsLayersWithTimeUnderTheSquaredFog)
{
    WaterScene ocean;
    ASSERT_TRUE(ocean.harness);
    SetWaterValues(ocean.scene->tuning);
    CWater water;
    water.InitWater(ocean.Surface(), &ocean.scene->tuning, true);
    water.AddToTuningControl();
    EXPECT_TRUE(water.IsBumped());
    const Ogre::MaterialPtr material = ocean.SurfaceMaterial();
    EXPECT_EQ("Ocean_0_water", material->getName());
    EXPECT_EQ("BumpedWater", material->getTechniques().at(0)->getName());
    EXPECT_EQ(Ogre::CULL_NONE, FirstPassOf(material)->getCullingMode());

    water.Update(Ogre::Vector3(1.0f, 2.0f, 3.0f), 0.25f);
    water.Update(Ogre::Vector3(4.0f, 5.0f, 6.0f), 0.75f);
    const Ogre::GpuProgramParametersSharedPtr vertex = FirstPassOf(material)->getVertexProgramParameters();
    EXPECT_EQ((std::vector<float>{8.0f, 13.0f, 21.0f, 0.0f}), ConstantValues(vertex, "bumpTile"));
    EXPECT_EQ((std::vector<float>{0.02f, -0.01f, 0.0f, 0.0f}), ConstantValues(vertex, "bumpDispl1"));
    EXPECT_EQ((std::vector<float>{0.0f, 0.03f, 0.0f, 0.0f}), ConstantValues(vertex, "bumpDispl2"));
    EXPECT_EQ((std::vector<float>{-0.015f, 0.0f, 0.0f, 0.0f}), ConstantValues(vertex, "bumpDispl3"));
    EXPECT_EQ((std::vector<float>{4.0f, 5.0f, 6.0f, 1.0f}), ConstantValues(vertex, "eyePosition"));
    EXPECT_FLOAT_EQ(0.003f * 0.003f, ConstantValues(vertex, "fogDensity2", 1)[0]);

    // Two more seconds: every layer has moved on by its speed times the running time.
    water.Update(Ogre::Vector3::ZERO, 2.0f);
    const std::vector<float> displaced = ConstantValues(vertex, "bumpDispl1");
    EXPECT_FLOAT_EQ(0.06f, displaced[0]);
    EXPECT_FLOAT_EQ(-0.03f, displaced[1]);

    const Ogre::GpuProgramParametersSharedPtr fragment = FirstPassOf(material)->getFragmentProgramParameters();
    EXPECT_EQ((std::vector<float>{0.1f, 0.3f, 0.45f, 1.0f}), ConstantValues(fragment, "fogColor"));
    EXPECT_EQ((std::vector<float>{0.2f, 0.25f, 0.3f, 1.0f}), ConstantValues(fragment, "custom_ambient"));
    EXPECT_FLOAT_EQ(0.6f, ConstantValues(fragment, "bumpLevel", 1)[0]);
    EXPECT_FLOAT_EQ(0.4f, ConstantValues(fragment, "specularLevel", 1)[0]);
    EXPECT_FLOAT_EQ(0.05f, ConstantValues(fragment, "refractionFactor", 1)[0]);
}

TEST(OceanWaterTest, WithoutTheBumpedTechniqueTheFallbackDrawsAndOnlyVertexConstantsChange)
{
    struct Case
    {
        const char* what;
        bool allowBumped;
        const char* firstTechnique;
    };
    const Case cases[] = {{"bumps not allowed", false, "BumpedWater"}, {"first technique renamed", true, "Ripples"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WaterScene ocean;
        ASSERT_TRUE(ocean.harness);
        const Ogre::MaterialPtr water = Ogre::MaterialManager::getSingleton().getByName("MarivelleWater");
        ASSERT_TRUE(water);
        water->getTechniques().at(0)->setName(c.firstTechnique);
        SetWaterValues(ocean.scene->tuning);
        CWater surface;
        surface.InitWater(ocean.Surface(), &ocean.scene->tuning, c.allowBumped);
        surface.AddToTuningControl();
        EXPECT_FALSE(surface.IsBumped());
        const Ogre::MaterialPtr material = ocean.SurfaceMaterial();
        ASSERT_EQ(1u, material->getNumTechniques());
        EXPECT_EQ("Plain", material->getTechniques().at(0)->getName());
        const Ogre::GpuProgramParametersSharedPtr fragment = FirstPassOf(material)->getFragmentProgramParameters();
        const std::vector<float> fragmentBefore(fragment->getFloatConstantList());

        surface.Update(Ogre::Vector3(0.0f, 0.0f, -10.0f), 1.0f);
        const Ogre::GpuProgramParametersSharedPtr vertex = FirstPassOf(material)->getVertexProgramParameters();
        EXPECT_EQ((std::vector<float>{0.02f, -0.01f, 0.0f, 0.0f}), ConstantValues(vertex, "bumpDispl1"));
        EXPECT_FLOAT_EQ(0.003f * 0.003f, ConstantValues(vertex, "fogDensity2", 1)[0]);
        EXPECT_EQ(fragmentBefore, std::vector<float>(fragment->getFloatConstantList()));
        ocean.harness->Frame(1);
        water->getTechniques().at(0)->setName("BumpedWater");
    }
}

TEST(OceanWaterTest, TheTextureCoordinatesSpanTheSurfaceFromZeroToOne)
{
    WaterScene ocean;
    ASSERT_TRUE(ocean.harness);
    // Coordinates that were anything before.
    CWater water;
    water.InitWater(ocean.Surface(), &ocean.scene->tuning, true);
    const auto [u, v] = TextureCoordinates(*ocean.Surface()->getMesh()->getSubMesh(0));
    ASSERT_FALSE(u.empty());
    EXPECT_EQ(0.0f, *std::min_element(u.begin(), u.end()));
    EXPECT_EQ(1.0f, *std::max_element(u.begin(), u.end()));
    EXPECT_EQ(0.0f, *std::min_element(v.begin(), v.end()));
    EXPECT_EQ(1.0f, *std::max_element(v.begin(), v.end()));
}

TEST(OceanWaterTest, AnEntityOfTwoSubEntitiesIsLoggedAndOnlyItsFirstPreparedAndAnimated)
{
    WaterScene ocean;
    ASSERT_TRUE(ocean.harness);
    Ogre::SceneManager* manager = ocean.scene->sceneManager;
    Ogre::ManualObject* shape = manager->createManualObject("TwoSheets");
    // The second sheet wears a material without programs.
    for (const auto& [height, material] : {std::pair{0.0f, "Ocean"}, std::pair{10.0f, "BaseWhite"}})
    {
        shape->begin(material, Ogre::RenderOperation::OT_TRIANGLE_LIST);
        const float corners[][2] = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
        for (const auto& corner : corners)
        {
            shape->position(corner[0], corner[1], height);
            shape->textureCoord(0.3f, 0.3f);
        }
        shape->quad(0, 1, 2, 3);
        shape->end();
    }
    shape->convertToMesh("TwoSheets");
    Ogre::Entity* sheets = manager->createEntity("TwoSheets", "TwoSheets");
    manager->getRootSceneNode()->attachObject(sheets);

    CWater water;
    water.InitWater(sheets, &ocean.scene->tuning, true);
    EXPECT_TRUE(ocean.harness->Log().Contains(
        "Marivelle3D::CWater::InitWater: Entity contains more than one subentity!"));
    EXPECT_EQ("Ocean_0_water", sheets->getSubEntity(0)->getMaterialName());
    EXPECT_EQ("BaseWhite", sheets->getSubEntity(1)->getMaterialName());
    const auto [u, v] = TextureCoordinates(*sheets->getMesh()->getSubMesh(0));
    EXPECT_EQ((std::vector<float>{0, 1, 1, 0}), u);
    EXPECT_EQ((std::vector<float>{0, 0, 1, 1}), v);

    // The frame's constants go to the prepared sheet alone.
    EXPECT_NO_THROW(water.Update(Ogre::Vector3(1.0f, 2.0f, 3.0f), 0.5f));
    const Ogre::GpuProgramParametersSharedPtr vertex =
        FirstPassOf(sheets->getSubEntity(0)->getMaterial())->getVertexProgramParameters();
    EXPECT_EQ((std::vector<float>{1.0f, 2.0f, 3.0f, 1.0f}), ConstantValues(vertex, "eyePosition"));
    EXPECT_FALSE(FirstPassOf(sheets->getSubEntity(1)->getMaterial())->hasVertexProgram());
}
