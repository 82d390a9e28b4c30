// The desk's materials and lights as its faces load: the tube glass rebuilt
// from the Fresnel template, the face lights' tuning, the hard-edged
// programs of the flip materials and the desk's mip-map bias groups.
#include "DeskFixture.h"

#include <gtest/gtest.h>

#include <OgreGpuProgram.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Pellucine3D;

namespace
{
Ogre::MaterialPtr MaterialNamed(const std::string& name)
{
    return Ogre::MaterialManager::getSingleton().getByName(name);
}

// The first float of a program constant.
float Constant(const Ogre::GpuProgramParametersSharedPtr& parameters, const std::string& name, size_t element = 0)
{
    return parameters->getFloatPointer(parameters->getConstantDefinition(name).physicalIndex)[element];
}

class DeskMaterialsTest : public DeskFixture
{
protected:
    bool HasParameter(const std::string& name) { return m_Desk->tuning.HasParameter(name); }
};
}

TEST_F(DeskMaterialsTest, TheTubeGlassBecomesFresnelGlassAndOnlyTheBulbsKeepTheFarSide)
{
    Load();
    m_Desk->EnableFace(CPellucine::Tube, true);
    m_Harness->Frame(3);
    const Ogre::MaterialPtr bulb = MaterialNamed("Glass bulb 01");
    const Ogre::MaterialPtr cover = MaterialNamed("Glass cover 01");
    ASSERT_TRUE(bulb && cover);
    const unsigned short templatePasses = MaterialNamed("EnvironmentSpecularBumpFresnel")->getTechnique(0)->getNumPasses();
    ASSERT_EQ(templatePasses, 2);
    EXPECT_EQ(bulb->getTechnique(0)->getNumPasses(), templatePasses);
    EXPECT_EQ(cover->getTechnique(0)->getNumPasses(), templatePasses - 1);
    EXPECT_EQ(bulb->getTechnique(0)->getPass(0)->getVertexProgramName(), "Pellucine/GlassVertex");
    for (const char* name : {"Glass_bulb_01", "Glass_cover_01"})
    {
        const std::string prefix = std::string("TubeClock.Glass.") + name + ".";
        EXPECT_TRUE(HasParameter(prefix + "FresnelPower")) << name;
        EXPECT_TRUE(HasParameter(prefix + "EnvColor.r")) << name;
    }
    // The environment colour reaches the material and its programs.
    m_Desk->tuning.SetParameter("TubeClock.Glass.Glass_bulb_01.EnvColor.g", 0.25f);
    EXPECT_FLOAT_EQ(bulb->getTechnique(0)->getPass(1)->getDiffuse().g, 0.25f);
    EXPECT_FLOAT_EQ(Constant(bulb->getTechnique(0)->getPass(1)->getFragmentProgramParameters(), "diffuseColor", 1), 0.25f);
    m_Desk->tuning.SetParameter("TubeClock.Glass.Glass_cover_01.FresnelPower", 4.0f);
    EXPECT_FLOAT_EQ(Constant(cover->getTechnique(0)->getPass(0)->getVertexProgramParameters(), "fFresnelPower"), 4.0f);
    EXPECT_FLOAT_EQ(Constant(cover->getTechnique(0)->getPass(0)->getFragmentProgramParameters(), "fFresnelPower"), 4.0f);
}

TEST_F(DeskMaterialsTest, AnEnvironmentColourOnAProgramWithoutItSetsTheDiffuseColourOnly)
{
    Load();
    // The desk's highlight template has no "diffuseColor": the colour still
    // reaches the material and nothing throws.
    const Ogre::MaterialPtr plain = MaterialNamed("DiffuseSpecular");
    ASSERT_TRUE(plain);
    EXPECT_NO_THROW(PellucineEffects::SetMaterialEnvColour(plain, 0.1f, 0.2f, 0.3f));
    EXPECT_EQ(plain->getTechnique(0)->getPass(0)->getDiffuse(), Ogre::ColourValue(0.1f, 0.2f, 0.3f, 1.0f));
}

TEST_F(DeskMaterialsTest, LightsAreTunedByTheirFirstFaceWordAndBlockWord)
{
    Load();
    Ogre::Light* tube = m_Desk->sceneManager->getLight("Light_Tube_min01");
    Ogre::Light* flip = m_Desk->sceneManager->getLight("Light_hourFlip");
    m_Desk->m_Effects.LinkLightSettings({tube, flip});
    for (const char* name : {"Light.Tube.Color.r", "Light.min.Range", "Light.Flip.Color.b", "Light.hour.Range"})
        EXPECT_TRUE(HasParameter(name)) << name;
    m_Desk->tuning.SetParameter("Light.Tube.Color.r", 0.5f);
    EXPECT_FLOAT_EQ(tube->getDiffuseColour().r, 0.5f);
    EXPECT_FLOAT_EQ(tube->getSpecularColour().r, 0.5f);
    EXPECT_NE(flip->getDiffuseColour().r, 0.5f);
    m_Desk->tuning.SetParameter("Light.min.Range", 30.0f);
    EXPECT_FLOAT_EQ(tube->getAttenuationRange(), 120.0f);
}

TEST_F(DeskMaterialsTest, AFlipMaterialSwitchesToTheFlatProgramsOnce)
{
    Load();
    struct Case
    {
        const char* name;
        const char* vertexProgram;
    };
    const Case cases[] = {
        {"Metal flip case 01", "Pellucine/SpecularVertex"},
        {"Metal flip case 02", "Pellucine/SpecularVertex_flat"},
    };
    std::vector<Ogre::MaterialPtr> materials;
    for (const Case& c : cases)
    {
        Ogre::MaterialPtr material = MaterialNamed("DiffuseSpecular")->clone(c.name);
        material->getTechnique(0)->getPass(0)->setVertexProgram(c.vertexProgram);
        materials.push_back(material);
    }
    m_Desk->m_Effects.InitEffects(materials);
    for (const Ogre::MaterialPtr& material : materials)
    {
        const Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        EXPECT_EQ(pass->getVertexProgramName(), "Pellucine/SpecularVertex_flat") << material->getName();
        EXPECT_EQ(pass->getFragmentProgramName(), "Pellucine/SpecularFragment_flat") << material->getName();
    }
    EXPECT_TRUE(HasParameter("Effects.Simple.Flip.Power"));
    m_Desk->tuning.SetParameter("Effects.BumpSpecularPow.Metal", 7.0f);
    EXPECT_FLOAT_EQ(Constant(materials[0]->getTechnique(0)->getPass(0)->getFragmentProgramParameters(), "specularPower"),
                    7.0f);
}

TEST_F(DeskMaterialsTest, TheDeskMaterialsGetTheirHighlightsAndTheBoltsTheAdditiveTemplate)
{
    Load();
    const Ogre::MaterialPtr bolts = MaterialNamed("Spec_ bolts 01");
    ASSERT_TRUE(bolts);
    EXPECT_EQ(bolts->getTechnique(0)->getName(), "DiffuseSpecular");
    EXPECT_EQ(bolts->getTechnique(0)->getPass(0)->getDestBlendFactor(), Ogre::SBF_ONE);
    for (const char* name : {"Effects.BumpSpecularLevel.Brick", "Effects.Simple.Metal.DisableSpecular",
                             "Effects.Simple.Plastic.Power", "Effects.Simple.Spec_.Power"})
        EXPECT_TRUE(HasParameter(name)) << name;
    // "Spec_" materials remember their highlight colour for the material scheme.
    m_Desk->tuning.SetParameter("Effects.Simple.Spec_.DisableSpecular", 1.0f);
    EXPECT_TRUE(m_Desk->m_Effects.m_DisabledSpecular.at("Spec_ bolts 01"));
    EXPECT_EQ(m_Desk->m_Effects.m_StoredSpecular.count("Spec_ bolts 01"), 1u);
}

// The brick, metal and plastic of the desk are lit with highlights: their
// highlight level brightens the picture.
TEST_F(DeskMaterialsTest, TheDeskMaterialsShowTheirHighlightLevels)
{
    Load();
    const auto brightnessAtLevel = [this](float level) {
        for (const char* word : {"Brick", "Metal", "Plastic"})
        {
            m_Desk->tuning.SetParameter(std::string("Effects.BumpSpecularLevel.") + word, level);
            m_Desk->tuning.SetParameter(std::string("Effects.BumpSpecularPow.") + word, 4.0f);
        }
        m_Harness->Frame(2);
        long sum = 0;
        for (uint8_t value : m_Harness->Pixels())
            sum += value;
        return sum;
    };
    const long dull = brightnessAtLevel(0.0f);
    const long shining = brightnessAtLevel(4.0f);
    EXPECT_GT(shining, dull + dull / 50) << "shining " << shining << ", dull " << dull;
    const Ogre::MaterialPtr beam = MaterialNamed("Metal beam 01");
    ASSERT_TRUE(beam);
    EXPECT_TRUE(beam->getTechnique(0)->getPass(0)->getDepthWriteEnabled()) << "opaque";
}

// The tube face lit and glowing over the lit desk: the desk reads as lit,
// not white. Near-white stays with the tube digits' cores (a few per cent of
// the picture), the block, rail and beam in the lower part stay below it.
TEST_F(DeskMaterialsTest, TheLitDeskWithItsGlowingTubesIsNotOverExposed)
{
    SceneHarnessOptions options;
    options.width = 640;
    options.height = 360;
    Load(options);
    m_Desk->EnableFace(CPellucine::Tube, true);
    m_Harness->Frame();
    ShowFaceOnEveryBlock(*m_Desk, "Tube");
    m_Harness->Frame(3);
    ASSERT_TRUE(m_Desk->m_TubeGlow.IsInitialised());
    ASSERT_GT(m_Desk->m_TubeGlow.GetNumAdds(), 0u);
    const std::vector<uint8_t>& pixels = m_Harness->Pixels();
    const size_t width = m_Harness->Width();
    const size_t rows = pixels.size() / 4 / width;
    // Shares of near-white pixels in the whole picture and in its lowest
    // fifth, which the concrete block fills.
    size_t white = 0;
    size_t whiteBelow = 0;
    for (size_t i = 0; i < pixels.size() / 4; ++i)
    {
        if (std::min({pixels[4 * i], pixels[4 * i + 1], pixels[4 * i + 2]}) <= 235)
            continue;
        ++white;
        if (i / width >= rows - rows / 5)
            ++whiteBelow;
    }
    EXPECT_LT(static_cast<double>(white) / static_cast<double>(rows * width), 0.04);
    EXPECT_LT(static_cast<double>(whiteBelow) / static_cast<double>(rows / 5 * width), 0.01);
}

TEST_F(DeskMaterialsTest, TheMipMapGroupsReachTheDeskOnly)
{
    Load();
    // The kit's file opens with a line of text before its first group.
    EXPECT_TRUE(HasParameter("MipMapBiases.Desk"));
    m_Desk->tuning.SetParameter("MipMapBiases.Desk", -1.5f);
    const Ogre::Entity* beam = m_Desk->sceneManager->getEntity("Base_beam01");
    const Ogre::Pass* pass = beam->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    ASSERT_GT(pass->getNumTextureUnitStates(), 0);
    EXPECT_FLOAT_EQ(pass->getTextureUnitState(0)->getTextureMipmapBias(), -1.5f);
}
