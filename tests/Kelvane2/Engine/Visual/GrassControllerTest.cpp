#include "GrassTestScene.h"

#include <LogCapture.h>
#include <util.h>

#include <GrassController.h>
#include <GrassPatch.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

namespace
{
class GrassControllerTest : public GrassTestScene
{
protected:
    GrassControllerTest()
    {
        for (const char* name : {"Grass_Surface01", "Grass_Surface02", "Grass_Surface04"})
            AddGround(name);
        AddSample("Grass_Sample01", Tuft());
        AddSample("Grass_Sample02", Tuft());
        WriteHeightMap("Grass_Surface01_01.jpg", 255);
        WriteHeightMap("Grass_Surface02_01.jpg", 255);
        WriteHeightMap("Grass_Surface02_02.jpg", 128);
    }

    // The values file of the scene: each name under "Grass.".
    void SetValues(const std::vector<std::pair<std::string, float>>& values)
    {
        for (const auto& [name, value] : values)
        {
            m_Tuning.GetParameter(name, value);
            m_Tuning.SetParameter(name, value);
        }
    }

    std::unique_ptr<GrassController> Controller(int quality = 0)
    {
        Publish();
        return std::make_unique<GrassController>(Scene(), &m_Tuning, "Grass", quality);
    }

    static Ogre::Vector4 Sent(const GrassPatch& patch, const std::string& constant)
    {
        const Ogre::GpuProgramParametersSharedPtr parameters = patch.GetGrassPass()->getVertexProgramParameters();
        return Ogre::Vector4(parameters->getFloatPointer(parameters->getConstantDefinition(constant).physicalIndex));
    }
};
}

TEST_F(GrassControllerTest, NumberedObjectsAreFoundUpToTheFirstGapAndHidden)
{
    SetValues({{"Grass.Generation.Grass_Surface02.ShowSurface", 1}});
    const auto grass = Controller();
    ASSERT_EQ(2u, grass->GetSurfaces().size());
    EXPECT_EQ("Grass_Surface02", grass->GetSurfaces()[1]->getName());
    EXPECT_EQ(2u, grass->GetSamples().size());
    EXPECT_FALSE(Scene()->getEntity("Grass_Surface01")->isVisible());
    EXPECT_TRUE(Scene()->getEntity("Grass_Surface02")->isVisible());
    EXPECT_TRUE(Scene()->getEntity("Grass_Surface04")->isVisible()) << "not found";
    EXPECT_FALSE(Scene()->getEntity("Grass_Sample01")->isVisible());

    EXPECT_TRUE(grass->GetPatches().empty()) << "no pair switched on";
    EXPECT_FALSE(m_Tuning.HasParameter("Grass.Generation.Quality0.Grass_Surface01_01.GrassPerCell"));
}

TEST_F(GrassControllerTest, SwitchedPairsGrowWithTheirHeightMaps)
{
    SetValues({{"Grass.Generation.Grass_Surface01.Grass_Sample02", 1},
               {"Grass.Generation.Grass_Surface02.Grass_Sample01", 1},
               {"Grass.Generation.Grass_Surface02.Grass_Sample02", 1}});
    LogCapture log;
    const auto grass = Controller(2);
    const auto& patches = grass->GetPatches();
    ASSERT_EQ(3u, patches.size());
    EXPECT_EQ("Grass_Surface01_01.jpg", patches[0]->GetParams().HeightMapName) << "falls back to the first map";
    EXPECT_EQ("Grass_Surface02_01.jpg", patches[1]->GetParams().HeightMapName);
    EXPECT_EQ("Grass_Surface02_02.jpg", patches[2]->GetParams().HeightMapName);
    EXPECT_EQ(patches[1]->GetSurface(), patches[2]->GetSurface()) << "one height field per ground";
    size_t generated = 0;
    for (const std::string& line : log.Lines())
        generated += line == "Error loading grass surface Grass_Surface02.bin at GrassController::GetSurface.";
    EXPECT_EQ(1u, generated);

    for (int q = 0; q <= 4; ++q)
        EXPECT_TRUE(m_Tuning.HasParameter(FormatString("Grass.Generation.Quality%d.Grass_Surface01_02.UseSoftGrass", q)));
    EXPECT_FLOAT_EQ(1.0f, patches[0]->GetParams().GrassPerCell) << "the declared default of the level";
}

TEST_F(GrassControllerTest, QualityFiveGrowsNothingButDeclaresEveryLevel)
{
    SetValues({{"Grass.Generation.Grass_Surface01.Grass_Sample01", 1}});
    const auto grass = Controller(5);
    EXPECT_TRUE(grass->GetPatches().empty());
    for (int q = 0; q <= 4; ++q)
        EXPECT_TRUE(m_Tuning.HasParameter(FormatString("Grass.Generation.Quality%d.Grass_Surface01_01.MinHeight", q)));
    EXPECT_FALSE(m_Tuning.HasParameter("Grass.Generation.Quality5.Grass_Surface01_01.MinHeight"));
}

TEST_F(GrassControllerTest, GenerationValuesAreKeptInTheirRanges)
{
    SetValues({{"Grass.Generation.Grass_Surface01.Grass_Sample01", 1},
               {"Grass.Generation.Quality0.Grass_Surface01_01.TotalScale", -5},
               {"Grass.Generation.Quality0.Grass_Surface01_01.MaxScaleDelta", 150},
               {"Grass.Generation.Quality0.Grass_Surface01_01.MinHeight", 300},
               {"Grass.Generation.Grass_Surface01.Subdivisions.WidthSubAreas", 0},
               {"Grass.Generation.Grass_Surface01.Subdivisions.HeightCells", 4.9f}});
    const auto grass = Controller();
    ASSERT_EQ(1u, grass->GetPatches().size());
    const GrassGenerationParams& params = grass->GetPatches()[0]->GetParams();
    EXPECT_EQ(0.0f, params.TotalScale);
    EXPECT_EQ(1.0f, params.MaxScaleDelta);
    EXPECT_EQ(255, params.MinHeight);
    EXPECT_EQ(1, params.WidthSubAreas);
    EXPECT_EQ(3, params.HeightSubAreas);
    EXPECT_EQ(4, params.HeightCells);
}

TEST_F(GrassControllerTest, LinkedParametersReachEveryPatch)
{
    SetValues({{"Grass.Generation.Grass_Surface01.Grass_Sample01", 1},
               {"Grass.Generation.Grass_Surface01.Grass_Sample02", 1}});
    const auto grass = Controller();
    const auto& patches = grass->GetPatches();
    ASSERT_EQ(2u, patches.size());

    m_Tuning.SetParameter("Ambient.Grass.r", 0.5f);
    for (const auto& patch : patches)
    {
        EXPECT_EQ(Ogre::Vector4(0.5f, 1, 1, 1), patch->m_Waves.ColourFactor);
        EXPECT_EQ(Ogre::Vector4(0.5f, 1, 1, 1), Sent(*patch, "colourFactor"));
    }
    grass->SetColourFactor(Ogre::Vector4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(Ogre::Vector4(0.1f, 0.2f, 0.3f, 1), Sent(*patches[1], "colourFactor"));
    m_Tuning.SetParameter("Ambient.Grass.b", 0.75f);
    EXPECT_EQ(Ogre::Vector4(0.5f, 1, 0.75f, 1), patches[1]->m_Waves.ColourFactor) << "the channels take over again";

    m_Tuning.SetParameter("Grass.WaveDistort.Y", 3.0f);
    m_Tuning.SetParameter("Grass.MaxDrawDistance", 1200.0f);
    m_Tuning.SetParameter("Grass.WaveSpeed.Z", 0.7f);
    for (const auto& patch : patches)
    {
        EXPECT_EQ(Ogre::Vector4(3, 3, 3, 3), Sent(*patch, "waveDistorty"));
        EXPECT_EQ(Ogre::Vector4(1, 1, 1, 1), Sent(*patch, "waveDistortx"));
        EXPECT_EQ(Ogre::Vector4(0.3f, 0.3f, 0.7f, 0.3f), Sent(*patch, "waveSpeed"));
        EXPECT_EQ(1200.0f, patch->m_MaxDrawDistance);
        EXPECT_EQ(Ogre::Vector4(200, 0.001f, 0, 0), Sent(*patch, "grassDistance"));
    }
}

TEST_F(GrassControllerTest, TheGrassCutsOutLikeItsSample)
{
    Ogre::Pass* blade = Ogre::MaterialManager::getSingleton().getByName("BladeMaterial")->getTechnique(0)->getPass(0);
    blade->setAlphaRejectSettings(Ogre::CMPF_GREATER_EQUAL, 100);
    SetValues({{"Grass.Generation.Grass_Surface01.Grass_Sample01", 1},
               {"Grass.Generation.Grass_Surface01.Grass_Sample02", 1},
               {"Grass.AlphaRef.Grass_Sample02", 300}});
    const auto grass = Controller();
    ASSERT_EQ(2u, grass->GetPatches().size());
    const unsigned char expected[2] = {100, 255};
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const GrassPatch& patch = *grass->GetPatches()[i];
        EXPECT_EQ(expected[i], patch.GetGrassPass()->getAlphaRejectValue());
        EXPECT_EQ(Ogre::CMPF_GREATER_EQUAL, patch.GetGrassPass()->getAlphaRejectFunction());
        const Ogre::GpuProgramParametersSharedPtr fragment = patch.GetGrassPass()->getFragmentProgramParameters();
        EXPECT_FLOAT_EQ(expected[i] / 255.0f,
                        *fragment->getFloatPointer(fragment->getConstantDefinition("alphaRef").physicalIndex));
    }
    EXPECT_FLOAT_EQ(100.0f, m_Tuning.GetParameter("Grass.AlphaRef.Grass_Sample01", 0).Value);
}

TEST_F(GrassControllerTest, APatchDrawsItsGrass)
{
    SetValues({{"Grass.Generation.Grass_Surface01.Grass_Sample01", 1},
               {"Grass.Generation.Quality0.Grass_Surface01_01.GrassPerCell", 12}});
    const auto grass = Controller();
    ASSERT_EQ(1u, grass->GetPatches().size());
    Ogre::SceneNode* eye = m_Root.GetCamera()->getParentSceneNode();
    eye->setPosition(50, 50, 80);
    eye->lookAt(Ogre::Vector3(50, 50, 0), Ogre::Node::TS_WORLD);
    m_Root.RenderFrame();
    grass->GetPatches()[0]->Update();
    m_Root.RenderFrame();

    const std::vector<uint8_t> pixels = m_Root.ReadPixels();
    size_t green = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        green += pixels[i + 1] > 64 && pixels[i] < 32 && pixels[i + 2] < 32;
    EXPECT_GT(green, pixels.size() / 4 / 4) << "at least a quarter of the picture is grass";
}
