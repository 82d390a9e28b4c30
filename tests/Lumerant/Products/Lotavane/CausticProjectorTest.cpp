// The caustic light on the pond's kit: which materials become receivers and
// how, the switch, and the brightness texture's levels.
#include "Lotavane/Caustics/CCausticProjector.h"
#include "Lotavane/Lotavane/Lotavane.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <memory>

using Lotavane3D::CCausticProjector;
using Lotavane3D::CLotavane;

namespace
{
class CausticProjectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnterTestWorkingFolder();
        SceneHarnessOptions options;
        options.AddContentFolder(TestPaths::BinDir() + "/Resources/Lotavane");
        options.options["FishCount"] = "0";
        pond = new CLotavane();
        pond->underwaterTextureWidth = 256;
        harness = std::make_unique<SceneHarness>(pond, options);
        ASSERT_TRUE(harness->Load());
        harness->Frame();
    }

    // A material of one pass with the named texture units.
    static Ogre::MaterialPtr MakeMaterial(const std::string& name, std::initializer_list<const char*> units)
    {
        Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create(name, Ogre::RGN_DEFAULT);
        Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        for (const char* unit : units)
            pass->createTextureUnitState("white.png")->setName(unit);
        material->load();
        return material;
    }

    bool IsReceiver(const std::string& name) const
    {
        const auto& receivers = pond->Caustic().Receivers();
        return std::any_of(receivers.begin(), receivers.end(),
                           [&name](const Ogre::MaterialPtr& material) { return material->getName() == name; });
    }

    static Ogre::TextureUnitState* CausticUnit(const std::string& material)
    {
        return Ogre::MaterialManager::getSingleton().getByName(material)->getTechnique(0)->getPass(0)->getTextureUnitState(
            "Caustic");
    }

    CLotavane* pond = nullptr;
    std::unique_ptr<SceneHarness> harness;
};
}

TEST_F(CausticProjectorTest, AMaterialOfOneUnitBecomesACausticFloorKeepingItsDepthTestAndSorting)
{
    CCausticProjector& caustic = pond->Caustic();
    ASSERT_TRUE(caustic.IsInitialised());
    // The kit's floor is one already.
    EXPECT_TRUE(IsReceiver("Pond Floor"));
    ASSERT_TRUE(CausticUnit("Pond Floor"));
    EXPECT_EQ(CausticUnit("Pond Floor")->getTextureName(), caustic.CausticTexture()->getName());
    // The floor keeps its own picture under the light.
    const Ogre::TextureUnitState* floorPicture =
        Ogre::MaterialManager::getSingleton().getByName("Pond Floor")->getTechnique(0)->getPass(0)->getTextureUnitState("Diffuse");
    ASSERT_TRUE(floorPicture);
    EXPECT_EQ(floorPicture->getTextureName().rfind("pond_floor", 0), 0u) << floorPicture->getTextureName();

    Ogre::MaterialPtr single = MakeMaterial("Single Unit", {"Diffuse"});
    single->getTechnique(0)->getPass(0)->setDepthFunction(Ogre::CMPF_GREATER_EQUAL);
    single->getTechnique(0)->getPass(0)->setTransparentSortingForced(true);
    MakeMaterial("No Unit", {});
    MakeMaterial("Two Units", {"Diffuse", "Environment"});
    Ogre::MaterialPtr own = MakeMaterial("Own Caustic Pass", {"Diffuse"});
    own->getTechnique(0)->createPass()->setName("Caustic");
    own->load();
    for (const char* name : {"Single Unit", "No Unit", "Two Units", "Own Caustic Pass"})
        caustic.AddMaterial(name);

    Ogre::Pass* clone = Ogre::MaterialManager::getSingleton().getByName("Single Unit")->getTechnique(0)->getPass(0);
    ASSERT_TRUE(clone->getTextureUnitState("Caustic"));
    EXPECT_EQ(clone->getTextureUnitState("Caustic")->getTextureAddressingMode().u, Ogre::TAM_BORDER);
    EXPECT_EQ(clone->getDepthFunction(), Ogre::CMPF_GREATER_EQUAL);
    EXPECT_TRUE(clone->getTransparentSortingForced());
    EXPECT_TRUE(clone->hasVertexProgram());
    ASSERT_TRUE(clone->getTextureUnitState("Diffuse"));
    EXPECT_EQ(clone->getTextureUnitState("Diffuse")->getTextureName(), "white.png");
    EXPECT_TRUE(IsReceiver("Single Unit"));
    for (const char* refused : {"No Unit", "Two Units"})
    {
        EXPECT_FALSE(IsReceiver(refused)) << refused;
        EXPECT_TRUE(harness->Log().Contains(std::string("Can't initialize caustic material for \"") + refused + "\"."))
            << refused;
    }
    EXPECT_FALSE(IsReceiver("Own Caustic Pass"));
    EXPECT_FALSE(harness->Log().Contains("Own Caustic Pass"));
}

TEST_F(CausticProjectorTest, SwitchedOffTheReceiversShowGreyAndOnTheLightAgain)
{
    const std::string texture = pond->Caustic().CausticTexture()->getName();
    pond->m_causticsOn = false;
    harness->Frame();
    EXPECT_EQ(CausticUnit("Pond Floor")->getTextureName(), "grey.png");
    pond->m_causticsOn = true;
    harness->Frame();
    EXPECT_EQ(CausticUnit("Pond Floor")->getTextureName(), texture);
    // "Caustic.Bright" above 0 darkens the light's ground.
    pond->tuning.SetParameter("Caustic.Bright", 0.01f);
    const Ogre::GpuProgramParametersSharedPtr fragment =
        Ogre::MaterialManager::getSingleton().getByName("Pond Floor")->getTechnique(0)->getPass(0)->getFragmentProgramParameters();
    float base[4] = {};
    fragment->_readRawConstants(fragment->getConstantDefinition("causticBaseColor").physicalIndex, 4, base);
    EXPECT_FLOAT_EQ(base[0], 0.25f);
}

TEST_F(CausticProjectorTest, EachBrightnessLevelIsOneStepFromTheLast)
{
    CCausticProjector projector;
    ASSERT_TRUE(projector.Init(64, 64, 1.0f, -0.1f, pond->sceneManager));
    const Ogre::TexturePtr& bright = projector.BrightTexture();
    ASSERT_GE(bright->getNumMipmaps(), 2u);
    const uint8_t expected[] = {255, 229, 204};
    for (uint32_t level = 0; level < 3; ++level)
    {
        std::vector<uint8_t> texels(4 * (256 >> level) * (256 >> level));
        const Ogre::PixelBox box(256 >> level, 256 >> level, 1, Ogre::PF_BYTE_RGBA, texels.data());
        bright->getBuffer(0, level)->blitToMemory(box);
        EXPECT_EQ(texels[0], expected[level]) << "level " << level;
        EXPECT_EQ(texels[texels.size() - 3], expected[level]) << "level " << level;
    }
}

TEST_F(CausticProjectorTest, TheWavesDrawALightPatternWellBeyondOneStepOfTheTexture)
{
    // Five seconds of waves: the surface's crowding and spreading must show
    // as many brightness levels, not the flat ground colour with a speck.
    harness->Frame(150);
    const Ogre::TexturePtr& texture = pond->Caustic().CausticTexture();
    const auto width = static_cast<size_t>(texture->getWidth());
    const auto height = static_cast<size_t>(texture->getHeight());
    std::vector<uint8_t> texels(4 * width * height);
    texture->getBuffer()->blitToMemory(Ogre::PixelBox(width, height, 1, Ogre::PF_BYTE_RGBA, texels.data()));
    std::set<uint8_t> levels;
    for (size_t i = 0; i < texels.size(); i += 4)
        levels.insert(texels[i]);
    EXPECT_GE(levels.size(), 8u);
    EXPECT_GE(*levels.rbegin() - *levels.begin(), 80);
}
