// The cloud layer and the ocean: the clouds' fading, lag and reloading, the
// ocean's materials per mode and style and its zoom-blended shading.
#include "Orbelline/Clouds/SimpleClouds.h"
#include "Orbelline/Lighting/LightingEffect.h"
#include "Orbelline/Lighting/ScatteringEffect.h"
#include "Orbelline/Water/Water.h"
#include "ShadingConstants.h"
#include "ShadingGlobeScene.h"

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSubEntity.h>

#include <gtest/gtest.h>

#include <memory>

using Orbelline3D::CLightingEffect;
using Orbelline3D::CScatteringEffect;
using Orbelline3D::CSimpleClouds;
using Orbelline3D::CWater;

namespace
{
class GlobeLayersTest : public ShadingGlobeTest
{
protected:
    std::unique_ptr<CSimpleClouds> MakeClouds()
    {
        auto clouds = std::make_unique<CSimpleClouds>(m_Scene->sceneManager, m_Lighting.get());
        clouds->Init(&m_Scene->tuning);
        return clouds;
    }

    std::unique_ptr<CWater> MakeWater(bool phone = false)
    {
        return std::make_unique<CWater>(m_Scene->sceneManager, m_Scattering.get(), m_Lighting.get(),
                                        &m_Scene->tuning, phone);
    }

    static bool Exists(const std::string& material)
    {
        return static_cast<bool>(Ogre::MaterialManager::getSingleton().getByName(material, Ogre::RGN_AUTODETECT));
    }
};
}

TEST_F(GlobeLayersTest, CloudsFadeOutLinearlyOverTheDisappearLength)
{
    m_Scene->tuning.SetParameter("Clouds.DisappearScale", 0.2f);
    m_Scene->tuning.SetParameter("Clouds.DisappearLength", 0.4f);
    const auto clouds = MakeClouds();
    const struct
    {
        float scale;
        float alpha;
    } cases[] = {{-1.0f, 1.0f}, {0.1f, 1.0f}, {0.2f, 1.0f}, {0.4f, 0.5f}, {0.6f, 0.0f}, {1.0f, 0.0f}};
    for (const auto& c : cases)
    {
        clouds->SetScale(c.scale);
        EXPECT_NEAR(c.alpha, clouds->GetAlphaFactor(), 1e-6f) << c.scale;
    }
    clouds->SetScale(0.4f);
    clouds->Update(0.0f);
    EXPECT_NEAR(0.5f, ScalarOf(ConstantOf(FragmentOf(clouds->GetPlainMaterial()), "alphaFactor")), 1e-6f);

    m_Scene->tuning.SetParameter("Clouds.DisappearLength", 0.0f);
    clouds->SetScale(0.2f);
    EXPECT_EQ(0.0f, clouds->GetAlphaFactor()) << "no length: clear from the disappear scale on";
}

// A drag's lag shrinks at (lag x factor + minimum) degrees a second, 103
// for 10 degrees with the defaults, and never turns past zero.
TEST_F(GlobeLayersTest, TheCloudsLagBehindADragAndCatchUp)
{
    const auto clouds = MakeClouds();
    const float step = 1.0f / 30.0f;
    clouds->m_frameRotation = Ogre::Quaternion(Ogre::Degree(10.0f), Ogre::Vector3::UNIT_Z);
    clouds->Update(0.0f);
    Ogre::Radian angle;
    Ogre::Vector3 axis;
    clouds->GetLagRotation().ToAngleAxis(angle, axis);
    EXPECT_NEAR(10.0f - 103.0f * step, angle.valueDegrees(), 1e-3f);
    EXPECT_NEAR(1.0f, axis.z, 1e-5f);

    clouds->m_frameRotation = Ogre::Quaternion::IDENTITY;
    for (int frame = 0; frame < 10; ++frame)
        clouds->Update(0.0f);
    clouds->GetLagRotation().ToAngleAxis(angle, axis);
    EXPECT_NEAR(0.0f, angle.valueDegrees(), 1e-4f);
}

TEST_F(GlobeLayersTest, CloudsSwitchedOffAndOnReloadUnderNewNames)
{
    std::string plain;
    {
        const auto clouds = MakeClouds();
        plain = clouds->GetPlainMaterial()->getName();
        EXPECT_EQ(98, clouds->GetEntity()->getRenderQueueGroup());
        EXPECT_EQ(1u, m_Lighting->GetMaterials().size()) << "the lit material";
        clouds->SetLightingMaterial(true);
        EXPECT_EQ(clouds->GetLitMaterial(), clouds->GetEntity()->getSubEntity(0)->getMaterial());
        clouds->SetFog(100.0f, 100.0f, Ogre::ColourValue::White);
        EXPECT_EQ((std::vector<float>{0.0f, 100.0f, 100.0f, 0.0f}),
                  First(ConstantOf(VertexOf(clouds->GetLitMaterial()), "fogParameters"), 4))
            << "a fog that ends where it starts has no reciprocal";
    }
    EXPECT_FALSE(m_Scene->sceneManager->hasEntity("Clouds01"));
    EXPECT_FALSE(Ogre::ResourceGroupManager::getSingleton().resourceGroupExists(CSimpleClouds::kGroup));
    EXPECT_TRUE(m_Lighting->GetMaterials().empty());
    EXPECT_FALSE(Exists(plain));

    const auto again = MakeClouds();
    EXPECT_NE(plain, again->GetPlainMaterial()->getName());
    EXPECT_TRUE(m_Scene->sceneManager->hasEntity("Clouds01"));
}

TEST_F(GlobeLayersTest, WithoutShaderWaterOnlyThePlainMaterialsAreBuilt)
{
    const auto water = MakeWater();
    EXPECT_EQ("Simple Water", m_Scene->sceneManager->getEntity("Ocean01")->getSubEntity(0)->getMaterialName());
    for (int mode : {0, 1, 4})
    {
        water->SetMaterialMode(mode);
        EXPECT_EQ(water->GetMaterial(CWater::kSimple), water->GetCurrentMaterial()) << mode;
    }
    water->SetMaterialMode(3);
    EXPECT_EQ("OceanWaterDiffuseScattering", water->GetCurrentMaterial()->getName());
    EXPECT_FALSE(water->GetMaterial(CWater::kDayNight));
    EXPECT_FALSE(water->GetMaterial(CWater::kBump));
    EXPECT_FALSE(m_Harness->Log().Contains("texture state:")) << "no bump texture is loaded";

    // Outside mode 2 the fog colour goes nowhere.
    const std::vector<float> before = ConstantOf(VertexOf(water->GetCurrentMaterial()), "v4FogColor");
    water->SetFogColor(Ogre::ColourValue(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(before, ConstantOf(VertexOf(water->GetCurrentMaterial()), "v4FogColor"));
    water->SetMaterialMode(2);
    water->SetFogColor(Ogre::ColourValue(0.1f, 0.2f, 0.3f));
    EXPECT_EQ((std::vector<float>{0.1f, 0.2f, 0.3f, 1.0f}),
              ConstantOf(VertexOf(water->GetCurrentMaterial()), "v4FogColor"));

    water->SetHeightReduction(false);
    for (CWater::Slot slot : {CWater::kDayNight, CWater::kScattering})
        EXPECT_EQ((std::vector<float>{0.0f, 1.0f, 0.0f, 0.0f}),
                  ConstantOf(VertexOf(water->GetMaterial(slot)), "heightParameters"))
            << slot;
}

TEST_F(GlobeLayersTest, TheScatteringOceanReadsTheFogRing)
{
    m_Scene->tuning.SetParameter("Atmosphere.Scattering.Objects.FogSectors", 40.0f);
    const auto water = MakeWater();
    water->m_shaderWaterEnabled = true;
    water->SetMaterialMode(3);
    EXPECT_EQ("OceanWaterBumpScattering", water->GetCurrentMaterial()->getName());
    EXPECT_TRUE(m_Harness->Log().Contains("texture state: Bump1 [Sea_bump01.png]"));
    m_Scattering->m_cameraPosition = {0.0f, -3.0f * ShadingGlobeScene::kRadius, 0.0f};
    m_Scattering->ComputeFogColor();
    water->Update(m_Scene->getCamera(), 0.0f, 1.0f);
    const auto vertex = VertexOf(water->GetCurrentMaterial());
    EXPECT_EQ(40.0f, ScalarOf(ConstantOf(vertex, "nFogSectors")));
    const std::vector<float> ring = ConstantOf(vertex, "fogScatteringColors");
    ASSERT_EQ(400u, ring.size());
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(m_Scattering->m_fogSectorColors[39][c], ring[39 * 4 + c]);
    EXPECT_EQ(0.0f, ring[40 * 4]) << "past the ring";
}

TEST_F(GlobeLayersTest, TheZoomBlendsBetweenItsThreeLevels)
{
    const std::array<float, 3> levels{2.0f, 4.0f, 10.0f};
    EXPECT_EQ(2.0f, CWater::Blend(levels, -1.0f));
    EXPECT_EQ(4.0f, CWater::Blend(levels, 0.0f));
    EXPECT_EQ(10.0f, CWater::Blend(levels, 1.0f));
    EXPECT_EQ(3.0f, CWater::Blend(levels, -0.5f));

    // A phone takes its own sun distance, starting from the common one.
    m_Scene->tuning.SetParameter("Water.Scale_Mid.Sun_Distance", 700.0f);
    const auto water = MakeWater(true);
    water->m_shaderWaterEnabled = true;
    water->SetMaterialMode(1);
    EXPECT_EQ(700.0f, water->GetSunDistance(0.0f));
    m_Scene->tuning.SetParameter("Water.Scale_Mid.Sun_Distance", 900.0f);
    EXPECT_EQ(700.0f, water->GetSunDistance(0.0f));
    m_Scene->tuning.SetParameter("Water.Scale_Mid.Sun_DistanceiPhone", 800.0f);
    EXPECT_EQ(800.0f, water->GetSunDistance(0.0f));
}
