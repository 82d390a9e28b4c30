// The globe's material sets: the variants built for the shading pack's
// objects, the set each lighting mode and option applies, and the clean-up
// of objects and groups that go.
#include "Orbelline/Lighting/LightingEffect.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Lighting/ScatteringEffect.h"
#include "ShadingConstants.h"
#include "ShadingGlobeScene.h"

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreSubEntity.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <memory>

using Orbelline3D::CLightingEffect;
using Orbelline3D::COrbellineMaterialManager;
using Orbelline3D::CScatteringEffect;

namespace
{
const char* const kGlobePattern = "Continent_.*|A(nta|)rctic.*|Seam.*|Africa.*|StaticText.*|Current.*|Caption.*|"
                                  "Mystery.*";

size_t MaterialCount()
{
    auto materials = Ogre::MaterialManager::getSingleton().getResourceIterator();
    return static_cast<size_t>(std::distance(materials.begin(), materials.end()));
}

Ogre::MaterialPtr MaterialSetsFind(const std::string& name)
{
    return Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
}

// The shading pack with both effects and the manager as the globe sets them up.
class MaterialSetsTest : public ShadingGlobeTest
{
protected:
    void SetUp() override
    {
        ShadingGlobeTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Manager = std::make_unique<COrbellineMaterialManager>(m_Scene->sceneManager, &m_Scene->tuning,
                                                                m_Scattering.get(), m_Lighting.get());
        m_Manager->m_nightLightMaterialNames = {"North_America 01", "Africa 01", "Eurasia 01", "Australia 01",
                                                "Europa 01"};
        m_Manager->m_dayVariantObjectNames = {"Arctic_star01", "Antarctic_star01"};
    }

    void TearDown() override
    {
        m_Manager.reset();
        ShadingGlobeTest::TearDown();
    }

    void BuildAll()
    {
        m_Manager->CreateScatteringMaterials(kGlobePattern);
        m_Manager->CreateDayNightSimpleMaterials(kGlobePattern);
        m_Manager->CreateHeightReductionMaterials(kGlobePattern);
    }

    std::string Worn(const std::string& object) const
    {
        return m_Scene->sceneManager->getEntity(object)->getSubEntity(0)->getMaterialName();
    }

    std::unique_ptr<COrbellineMaterialManager> m_Manager;
};
}

TEST_F(MaterialSetsTest, EachKindGetsItsTemplatesAndASecondCallBuildsNothing)
{
    BuildAll();
    EXPECT_EQ("CaptionsScattering", MaterialSetsFind("GlobeShading/Caption_Scattering")->getTechnique(0)->getName());
    EXPECT_EQ("CaptionsLighting", MaterialSetsFind("GlobeShading/Caption_DayNightSimple")->getTechnique(0)->getName());
    EXPECT_EQ("DiffuseHeightReduction", MaterialSetsFind("GlobeShading/Seam_HeightReduce")->getTechnique(0)->getName());
    EXPECT_TRUE(m_Harness->Log().Contains(": Skipping Mystery01 (GlobeShading/Unknown).")) << "an unknown kind";
    EXPECT_EQ(0u, m_Manager->m_scatteringMaterials.count("Mystery01"));
    EXPECT_EQ(1u, m_Manager->m_simpleMaterials.count("Mystery01"));

    const size_t materials = MaterialCount();
    const size_t registered = m_Lighting->GetMaterials().size();
    BuildAll();
    EXPECT_EQ(materials, MaterialCount());
    EXPECT_EQ(registered, m_Lighting->GetMaterials().size());
}

// The continents' diffuse map Continents_GL finds its light map by the first
// candidate, Continents_Light; a listed material clones the night-light
// template in day-night mode; one-pass texts lose their first pass.
TEST_F(MaterialSetsTest, NightLightsAndTextsAreBuiltByTheirRoutes)
{
    BuildAll();
    const Ogre::MaterialPtr light = m_Manager->m_scatteringNightLightMaterials.at("Continent_A");
    EXPECT_EQ("GlobeShading/Continents_ScatteringNightLight", light->getName());
    EXPECT_EQ("Continents_Light.png",
              light->getTechnique(0)->getPass(0)->getTextureUnitState("Light")->getTextureName());
    EXPECT_EQ("GlobeShading/Continents_DayNightSimpleNightLight",
              m_Manager->m_dayNightSimpleNightLightMaterials.at("Continent_A")->getName());

    EXPECT_EQ("SimpleDiffuseDayNightSimpleNightLight",
              m_Manager->m_dayNightSimpleNightLightMaterials.at("Africa_lights01")->getTechnique(0)->getName());
    EXPECT_EQ("Continents_GL.png", m_Manager->m_dayNightSimpleNightLightMaterials.at("Africa_lights01")
                                       ->getTechnique(0)
                                       ->getPass(0)
                                       ->getTextureUnitState("Night")
                                       ->getTextureName());

    EXPECT_EQ(1u, m_Manager->m_scatteringMaterials.at("StaticText01")->getTechnique(0)->getNumPasses());
    EXPECT_EQ(2u, m_Manager->m_scatteringMaterials.at("StaticText02")->getTechnique(0)->getNumPasses());
    EXPECT_NEAR(0.625f, ScalarOf(ConstantOf(FragmentOf(m_Manager->m_scatteringMaterials.at("Current01")), "alpha")),
                1e-6f)
        << "the current's alpha";
}

TEST_F(MaterialSetsTest, AMissingLightTemplateIsLoggedAndTheDayVariantStands)
{
    Ogre::MaterialManager::getSingleton().remove(MaterialSetsFind("SimpleDiffuseLightDayNight"));
    m_Manager->CreateDayNightSimpleMaterials("Seam01");
    EXPECT_TRUE(m_Harness->Log().Contains(
        "Failed to clone material from DiffuseLightDayNight to GlobeShading/Seam_DayNightSimpleNightLight"));
    EXPECT_EQ(m_Manager->m_dayNightSimpleMaterials.at("Seam01"),
              m_Manager->m_dayNightSimpleNightLightMaterials.at("Seam01"));
}

TEST_F(MaterialSetsTest, EachModeAndOptionAppliesItsSet)
{
    BuildAll();
    for (int mode : {0, 1, 4})
    {
        m_Manager->m_lightingMode = mode;
        m_Manager->m_heightReduction = false;
        m_Manager->ApplyMaterialSet();
        EXPECT_EQ("GlobeShading/Seam", Worn("Seam01")) << mode;
        m_Manager->m_heightReduction = true;
        m_Manager->ApplyMaterialSet();
        EXPECT_EQ("GlobeShading/Seam_HeightReduce", Worn("Seam01")) << mode;
        EXPECT_EQ("GlobeShading/Caption", Worn("Caption01")) << "no height variant: the scene material";
    }

    m_Manager->m_lightingMode = 3;
    m_Manager->ApplyMaterialSet();
    EXPECT_EQ("GlobeShading/PoleStar_Scattering", Worn("Arctic_star01")) << "the day variant with height reduction";
    EXPECT_EQ("GlobeShading/Continents_ScatteringNightLight", Worn("Continent_A"));
    m_Manager->m_heightReduction = false;
    m_Manager->ApplyMaterialSet();
    EXPECT_EQ(m_Manager->m_scatteringNightLightMaterials.at("Arctic_star01")->getName(), Worn("Arctic_star01"));

    m_Manager->m_lightingMode = 2;
    m_Manager->m_nightLight = false;
    m_Manager->ApplyMaterialSet();
    EXPECT_EQ("GlobeShading/Continents_DayNightSimple", Worn("Continent_A"));
    EXPECT_FALSE(m_Harness->Log().Contains("Object not found"));
}

TEST_F(MaterialSetsTest, ADeletedObjectIsLoggedOnceThenForgotten)
{
    BuildAll();
    const Ogre::MaterialPtr variant = m_Manager->m_scatteringMaterials.at("Seam01");
    m_Scene->sceneManager->destroyEntity("Seam01");
    m_Manager->m_lightingMode = 3;
    m_Manager->ApplyMaterialSet();
    m_Manager->ApplyMaterialSet();
    size_t lines = 0;
    for (const std::string& line : m_Harness->Log().Lines())
        lines += line.find(": Object not found: Seam01.") != std::string::npos ? 1 : 0;
    EXPECT_EQ(1u, lines) << ::testing::PrintToString(m_Harness->Log().Lines());
    EXPECT_TRUE(m_Manager->GetObjectMaterials("Seam01").empty());
    for (const auto& material : m_Lighting->GetMaterials())
        EXPECT_NE(variant, material);
    for (const auto& entry : m_Scattering->GetObjectMaterials())
        EXPECT_NE(variant, entry.material);
    EXPECT_EQ(5u, m_Manager->GetObjectMaterials("Caption01").size()) << "the others stay";
}

TEST_F(MaterialSetsTest, RemovingAGroupTouchesOnlyItsObjects)
{
    BuildAll();
    const std::list<Ogre::MaterialPtr> caption = m_Manager->GetObjectMaterials("Caption01");
    m_Manager->RemoveMaterials("StaticText.*");
    EXPECT_TRUE(m_Manager->GetObjectMaterials("StaticText01").empty());
    EXPECT_FALSE(MaterialSetsFind("GlobeShading/TextOnePass")) << "the scene material leaves the registry";
    EXPECT_FALSE(MaterialSetsFind("GlobeShading/TextOnePass_Scattering"));
    EXPECT_EQ(caption, m_Manager->GetObjectMaterials("Caption01"));
    EXPECT_TRUE(MaterialSetsFind("GlobeShading/Caption_Scattering"));
}

TEST_F(MaterialSetsTest, TuningReachesEveryVariantThatTakesIt)
{
    BuildAll();
    m_Scene->tuning.SetParameter("Atmosphere.NightLight.BorderlineWidth", 0.375f);
    for (const auto* set : {&m_Manager->m_scatteringNightLightMaterials, &m_Manager->m_dayNightSimpleNightLightMaterials})
        for (const auto& [name, material] : *set)
        {
            const std::vector<float> width = ConstantOf(FragmentOf(material), "nightBorderlineAngleWidth");
            if (material->getTechnique(0)->getName().find("NightLight") != std::string::npos ||
                material->getName().find("NightLight") != std::string::npos)
                ASSERT_FALSE(width.empty()) << material->getName();
            if (!width.empty())
                EXPECT_EQ(0.375f, width[0]) << name;
        }

    m_Scene->tuning.SetParameter("HeightReductionFactor", 0.5f);
    m_Manager->m_heightReduction = true;
    m_Manager->UpdateHeightParameters();
    EXPECT_EQ((std::vector<float>{ShadingGlobeScene::kRadius, 0.5f, 0.0f, 0.0f}),
              ConstantOf(VertexOf(m_Manager->m_dayNightSimpleMaterials.at("Seam01")), "heightParameters"));
}
