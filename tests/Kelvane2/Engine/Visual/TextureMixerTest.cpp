#include "GLRenderRoot.h"
#include "SceneryTestKit.h"

#include <TextureMixer.h>

#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRectangle2D.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
const unsigned int kTextureMixerSize = 64;

class TextureMixerTest : public ::testing::Test
{
protected:
    TextureMixerTest()
        : m_Root(GLRenderRoot::Shown(kTextureMixerSize, kTextureMixerSize))
    {
        m_Root.AddBaseResources();
        MakeSolidTexture("MixerRed", Ogre::ColourValue::Red);
        MakeSolidTexture("MixerBlue", Ogre::ColourValue::Blue);
    }

    Ogre::Pass* MixerPass() const
    {
        return Ogre::MaterialManager::getSingleton().getByName("TextureMixer0")->getTechnique(0)->getPass(0);
    }

    float SentFactor() const
    {
        const Ogre::GpuProgramParametersSharedPtr parameters = MixerPass()->getFragmentProgramParameters();
        return *parameters->getFloatPointer(parameters->getConstantDefinition("factor").physicalIndex);
    }

    // Red, green, blue of the window's centre.
    std::vector<int> CentreColour()
    {
        m_Root.RenderFrame();
        const std::vector<uint8_t> pixels = m_Root.ReadPixels();
        const uint8_t* pixel = &pixels[(size_t(kTextureMixerSize / 2) * kTextureMixerSize + kTextureMixerSize / 2) * 4];
        return {pixel[0], pixel[1], pixel[2]};
    }

    GLRenderRoot m_Root;
};

void ExpectColourNear(const std::vector<int>& expected, const std::vector<int>& actual)
{
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(expected[i], actual[i], 2) << "channel " << i;
}
}

TEST_F(TextureMixerTest, TheQuadShowsTheBlendOfTheTwoTextures)
{
    TextureMixer mixer(m_Root.GetSceneManager(), 1, "MixerRed", "MixerBlue", 1.0f, 2.0f);
    const struct
    {
        uint8_t factor;
        float sent;
        std::vector<int> colour;
    } cases[] = {
        {0, 0.0f, {255, 0, 0}},
        {128, 0.50196f, {127, 0, 128}},
        {255, 1.0f, {0, 0, 255}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.factor));
        mixer.m_BlendFactor = c.factor;
        mixer.Apply();
        EXPECT_NEAR(c.sent, SentFactor(), 1e-5f);
        ExpectColourNear(c.colour, CentreColour());
    }
}

TEST_F(TextureMixerTest, TheLayersScrollTurnAndScale)
{
    TextureMixer mixer(m_Root.GetSceneManager(), 1, "MixerRed", "MixerBlue", 0.5f, 3.0f);
    for (TextureMixer::Layer& layer : mixer.m_Layers)
    {
        layer.scrollU = 0.25f;
        layer.scrollSpeedU = 0.1f;
        layer.scrollSpeedV = 0.2f;
        layer.rotationSpeed = 0.3f;
        layer.rotation = 1.0f;
    }
    mixer.Apply();
    EXPECT_EQ(Ogre::MaterialManager::getSingleton().getByName("TextureMixer0"), mixer.GetQuad()->getMaterial());

    const float directions[2] = {-1.0f, 1.0f};
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const Ogre::TextureUnitState* unit = MixerPass()->getTextureUnitState(static_cast<unsigned short>(i));
        EXPECT_EQ(mixer.m_Layers[i].texture, unit->getTextureName());
        EXPECT_FLOAT_EQ(mixer.m_Layers[i].scale, unit->getTextureUScale());
        EXPECT_FLOAT_EQ(0.25f, unit->getTextureUScroll());
        EXPECT_FLOAT_EQ(1.0f, unit->getTextureRotate().valueRadians());
        const auto& effects = unit->getEffects();
        ASSERT_EQ(1u, effects.count(Ogre::TextureUnitState::ET_USCROLL));
        EXPECT_FLOAT_EQ(directions[i] * 0.1f, effects.find(Ogre::TextureUnitState::ET_USCROLL)->second.arg1);
        EXPECT_FLOAT_EQ(directions[i] * 0.2f, effects.find(Ogre::TextureUnitState::ET_VSCROLL)->second.arg1);
        EXPECT_FLOAT_EQ(0.3f, effects.find(Ogre::TextureUnitState::ET_ROTATE)->second.arg1);
    }
}

TEST_F(TextureMixerTest, AMissingOrNarrowMaterialIsAResourceError)
{
    TextureMixer mixer(m_Root.GetSceneManager(), 1, "MixerRed", "MixerBlue", 1.0f, 1.0f);
    mixer.m_MaterialNumber = 7;
    EXPECT_THROW(mixer.Apply(), Ogre::FileNotFoundException);
    MakePlainMaterial("TextureMixer7", {"Only"});
    EXPECT_THROW(mixer.Apply(), std::out_of_range);
}
