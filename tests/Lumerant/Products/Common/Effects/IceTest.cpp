#include "EffectScene.h"

#include <Common/Effects/Ice.h>

#include <CRandomBlur.h>
#include <MeshUtil.h>
#include <TestMesh.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::Not;

class IceTest : public EffectSceneTest
{
protected:
    Ogre::TexturePtr Reflection() const
    {
        return CreateRenderTexture(256, 256, m_Camera, Ogre::PF_BYTE_RGB, "renderTexture", false, false);
    }
    // The blur settings that a total amount gives.
    std::vector<float> TotalBlurSettings(int amount) const
    {
        CRandomBlur reference(Manager(), Reflection(), 64, false);
        reference.SetTotalBlur(amount);
        return {float(reference.iterations), float(reference.samples), reference.displacement};
    }
    static std::vector<float> Settings(const CRandomBlur& blur)
    {
        return {float(blur.iterations), float(blur.samples), blur.displacement};
    }
};

TEST_F(IceTest, TheBlurTakesTheAdvancedSettingsOnlyAboveOneHalf)
{
    struct Case
    {
        float advanced;
        std::vector<float> settings;
    };
    Load("Ice.BlurFactor 6\nIce.Blur_IterNum 3\nIce.Blur_StepNum 5\nIce.Blur_Disp 0.25\n");
    const Case cases[] = {{0.5f, TotalBlurSettings(6)}, {0.51f, {3.0f, 5.0f, 0.25f}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.advanced);
        m_Scene->tuning.SetParameter("Ice.Blur_UseAdvancedSettings", c.advanced);
        Ice ice(&m_Scene->tuning, "Ice.", Manager());
        EXPECT_EQ(nullptr, ice.GetBlur());
        ice.SetReflectionTexture(Reflection());
        ASSERT_NE(nullptr, ice.GetBlur());
        EXPECT_EQ(c.settings, Settings(*ice.GetBlur()));
    }
}

TEST_F(IceTest, ALaterTextureOnlySwapsTheBlursSource)
{
    Load("Ice.Blur_UseAdvancedSettings 1\nIce.Blur_IterNum 2\nIce.Blur_StepNum 4\n");
    Ice ice(&m_Scene->tuning, "Ice.", Manager());
    const Ogre::TexturePtr first = Reflection();
    ice.SetReflectionTexture(first);
    const CRandomBlur* blur = ice.GetBlur();
    const_cast<CRandomBlur*>(blur)->sourceChanged = false;
    ice.SetReflectionTexture(first);
    EXPECT_EQ(blur, ice.GetBlur());
    EXPECT_FALSE(blur->sourceChanged);

    const Ogre::TexturePtr second = Reflection();
    ice.SetReflectionTexture(second);
    EXPECT_EQ(blur, ice.GetBlur());
    EXPECT_EQ(second, blur->GetSource());
    EXPECT_TRUE(blur->sourceChanged);
    EXPECT_EQ((std::vector<float>{2.0f, 4.0f, 0.0f}), Settings(*blur));

    // The ice looks the blurred reflection up in the window's space, as the
    // reflection: the blur has the reflection's size, more would add nothing.
    const Ogre::TexturePtr small =
        CreateRenderTexture(128, 64, m_Camera, Ogre::PF_BYTE_RGB, "renderTexture", false, false);
    ice.SetReflectionTexture(small);
    m_Harness->Frame();
    EXPECT_EQ(128u, blur->GetTexture(0)->getWidth());
    EXPECT_EQ(64u, blur->GetTexture(0)->getHeight());
}

TEST_F(IceTest, TheCloneReplacesTheScenesMaterialOrStandsAlone)
{
    Load("Ice.Bump.ReflectIntencity 0.7\nIce.Bump.Tile 3\nIce.Specular.Level 2\n");
    // The scene's own "Water_Ice_01" on an entity; "Water_Ice_02" nowhere.
    const std::string mesh = MakeUniqueName("TestIce");
    Ogre::MaterialManager::getSingleton().getByName("Solid")->clone("Water_Ice_01");
    MakeTexturedMesh(mesh, {Square(400.0f, "Water_Ice_01")});
    Ogre::Entity* entity = Manager()->createEntity(mesh, mesh);

    Ice ice(&m_Scene->tuning, "Ice.", Manager());
    ice.AddIceMaterial("Water_Ice_01", "Ice2");
    ice.AddIceMaterial("Water_Ice_02", "Ice2");
    ice.AddIceMaterial("Water_Ice_03", "NoSuchTemplate");
    ASSERT_EQ(2u, ice.GetMaterials().size());
    EXPECT_EQ(ice.GetMaterials()[0], entity->getSubEntity(0)->getMaterial());
    EXPECT_THAT(entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getFragmentProgramName(),
                ::testing::StartsWith("Ice/FragmentProgram"));
    EXPECT_TRUE(Ogre::MaterialManager::getSingleton().resourceExists("Water_Ice_02", Ogre::RGN_DEFAULT));
    EXPECT_FALSE(Ogre::MaterialManager::getSingleton().resourceExists("Water_Ice_03", Ogre::RGN_DEFAULT));

    for (const Ogre::MaterialPtr& material : ice.GetMaterials())
    {
        EXPECT_EQ((std::vector<float>{0.7f, 0.7f, 1.0f, 0.0f}), FragmentConstant(material, "PixelBumpReflectIntensity"));
        EXPECT_EQ((std::vector<float>{3.0f, 3.0f, 3.0f, 3.0f}), VertexConstant(material, "BumpTile"));
        EXPECT_EQ((std::vector<float>{0.0f, 2.0f}), FragmentConstant(material, "SpecularParams"));
        EXPECT_EQ((std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f}), FragmentConstant(material, "ReflectionColor"));
    }
    m_Scene->tuning.SetParameter("Ice.Bump.Fresnel", 4.0f);
    EXPECT_EQ(4.0f, FragmentConstant(ice.GetMaterials()[1], "Fresnel")[3]);
}

TEST_F(IceTest, OptionsSwapTheSpecularLinksForTheProjectionScaleAndLogMissingConstants)
{
    Ice::Options drivesSpecular;
    drivesSpecular.specular = false;
    drivesSpecular.projectionScale = true;
    drivesSpecular.logMissingConstants = true;
    const struct
    {
        const char* name;
        Ice::Options options;
        bool specular;
    } cases[] = {{"plain", Ice::Options(), true}, {"scene drives the specular", drivesSpecular, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load();
        Ice ice(&m_Scene->tuning, "Ice.", Manager(), c.options);
        ice.light = Manager()->getLight("Lamp 01");
        ice.AddIceMaterial("Water_Ice_01", "Ice2");
        const Ogre::MaterialPtr material = ice.GetMaterials().front();
        TuningControl& tuning = m_Scene->tuning;
        EXPECT_EQ(c.specular, tuning.HasParameter("Ice.Specular.Power"));
        EXPECT_EQ(c.specular, FragmentDefines(material).find("ENABLE_SPECULAR=1") != std::string::npos);
        EXPECT_EQ(!c.specular, tuning.HasParameter("Ice.Bump.ProjectionScale.x"));

        // "Ice2" declares "Fresnel" but no "ProjectionScale".
        tuning.SetParameter("Ice.Bump.Fresnel", 0.25f);
        EXPECT_EQ(0.25f, FragmentConstant(material, "Fresnel")[0]);
        tuning.SetParameter("Ice.Bump.ProjectionScale.y", 2.0f);
        EXPECT_EQ(c.options.logMissingConstants,
                  m_Harness->Log().Contains("Can't set fragment program parameter ProjectionScale."));
        EXPECT_FALSE(m_Harness->Log().Contains("Can't set fragment program parameter Fresnel."));
    }
}

TEST_F(IceTest, TheLightSwitchesTheSpecularDefine)
{
    Load();
    Ice ice(&m_Scene->tuning, "Ice.", Manager());
    ice.AddIceMaterial("Water_Ice_01", "Ice2");
    const Ogre::MaterialPtr material = ice.GetMaterials().front();
    EXPECT_THAT(FragmentDefines(material), Not(HasSubstr("ENABLE_SPECULAR")));
    const std::vector<float> unset = FragmentConstant(material, "lightColor");

    ice.light = Manager()->getLight("Lamp 01");
    ice.SetupSpecular(material);
    EXPECT_THAT(FragmentDefines(material), HasSubstr("ENABLE_SPECULAR=1"));
    const Ogre::Vector3 at = ice.light->getParentSceneNode()->_getDerivedPosition();
    EXPECT_EQ((std::vector<float>{at.x, at.y, at.z}), FragmentConstant(material, "lightPosition"));

    ice.light = nullptr;
    ice.SetupSpecular(material);
    EXPECT_THAT(FragmentDefines(material), Not(HasSubstr("ENABLE_SPECULAR")));
    EXPECT_NE(unset, FragmentConstant(material, "lightColor"));
}

TEST_F(IceTest, EveryFrameTheMaterialsShowTheBlurredReflection)
{
    Load("Ice.BlurFactor 6\n");
    Ice ice(&m_Scene->tuning, "Ice.", Manager());
    ice.AddIceMaterial("Water_Ice_01", "Ice2");
    ice.Update();
    const Ogre::TextureUnitState* unit =
        ice.GetMaterials().front()->getTechnique(0)->getPass(0)->getTextureUnitState("Reflection");
    EXPECT_FALSE(unit->_getTexturePtr());

    ice.SetReflectionTexture(Reflection());
    ice.Update();
    const Ogre::TexturePtr shown = unit->_getTexturePtr();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown == ice.GetBlur()->GetTexture(0) || shown == ice.GetBlur()->GetTexture(1));
}
