// The exchangeable seabed and species: the rows chosen, the cover they are
// exchanged behind, the values they bring and what an exchange leaves behind.
#include "FinnavarScene.h"

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

namespace
{
class SceneSetTest : public FinnavarSceneTest
{
protected:
    // Quarter-second frames; every exchange the cover runs is recorded.
    void StartCounting(const std::string& values = std::string(), std::map<std::string, std::string> sceneOptions = {})
    {
        SceneHarnessOptions options;
        options.step = 0.25f;
        Start(values, options, std::move(sceneOptions));
        Marivelle3D::MechFishCameraControl& cover = m_Scene->GetCameraControl();
        cover.m_EventCallback = [this, exchange = cover.m_EventCallback](int row, const std::string& set) {
            m_Exchanges.push_back(set + " " + std::to_string(row));
            exchange(row, set);
        };
    }

    const Finnavar3D::SceneSet& Set(const char* name) const { return m_Scene->GetSceneSets().at(name); }
    Marivelle3D::MechFishCameraControl& Cover() const { return m_Scene->GetCameraControl(); }

    std::vector<std::string> m_Exchanges;
};

bool TextureLoaded(const std::string& name)
{
    return Ogre::TextureManager::getSingleton().resourceExists(name, Ogre::RGN_AUTODETECT);
}
}

TEST(SceneSetRowTest, ANumberPastTheEndGivesTheLastRowAndANegativeOneTheFirst)
{
    Finnavar3D::SceneSet set;
    EXPECT_EQ(set.RowFor(2), -1) << "no rows";
    set.rows.resize(6);
    const std::pair<int, int> cases[] = {{9, 5}, {5, 5}, {3, 3}, {0, 0}, {-1, 0}, {-40, 0}};
    for (const auto& [number, row] : cases)
        EXPECT_EQ(set.RowFor(number), row) << number;
}

TEST_F(SceneSetTest, TheOptionsChooseTheFirstRowsWhichLoadAtOnce)
{
    StartCounting("", {{"PondNumber", "3"}, {"SharkNumber", "9"}});
    EXPECT_EQ(Set("Bottom").loaded, 3);
    EXPECT_EQ(Set("Finnavar").loaded, 5);
    EXPECT_TRUE(m_Scene->sceneManager->hasEntity("Uboat01"));
    EXPECT_TRUE(Cover().m_BlackScreenEvents.empty());
    EXPECT_TRUE(TextureLoaded("FinnavarSharkBlue.png"));
    // The species' values come after the seabed's: its speed wins.
    EXPECT_FLOAT_EQ(m_Scene->tuning.GetParameter("Marivelles.Speeds.NormalSpeed", 0.0f).Value, 36.0f);
    EXPECT_FLOAT_EQ(m_Scene->tuning.GetParameter("ChangeSSS.SharkSSSNumber", -1.0f).Value, 5.0f);

    // The chosen row again starts no cover.
    m_Scene->ChangeSceneSet(7, "Finnavar");
    EXPECT_TRUE(Cover().m_BlackScreenEvents.empty());
}

// The seabed's row names the water's deep and glint pictures; the water
// drawn overhead wears them.
TEST_F(SceneSetTest, TheSeabedRowGivesTheWaterItsEnvironmentAndSpecularPictures)
{
    StartCounting();
    const Ogre::Pass* water =
        m_Scene->sceneManager->getEntity("Ocean01")->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    const std::pair<const char*, const char*> units[] = {{"Environment", "FinnavarSurface.png"},
                                                         {"Specular", "FinnavarSurfaceBump.png"}};
    for (const auto& [unit, texture] : units)
    {
        ASSERT_TRUE(water->getTextureUnitState(unit)) << unit;
        EXPECT_EQ(water->getTextureUnitState(unit)->getTextureName(), texture) << unit;
    }
}

TEST_F(SceneSetTest, ANewSpeciesIsExchangedAtFullCoverAndTheFrameAfterHoldsTheCover)
{
    StartCounting();
    m_Scene->ChangeSceneSet(1, "Finnavar");
    EXPECT_FLOAT_EQ(Cover().m_EventFadeDuration, 2.0f);
    m_Harness->Frame(4);
    EXPECT_NEAR(Cover().GetOpacity(), 0.5f, 1e-5f) << "half covered after a second";
    EXPECT_EQ(Set("Finnavar").loaded, 0);
    m_Harness->Frame(4);
    EXPECT_EQ(m_Exchanges, (std::vector<std::string>{"Finnavar 1"}));
    EXPECT_EQ(Set("Finnavar").loaded, 1);
    EXPECT_NEAR(Cover().GetOpacity(), 1.0f, 1e-5f);
    m_Harness->Frame(1);
    EXPECT_FLOAT_EQ(Cover().m_EventFadeTime, 0.0f) << "the long frame does not shorten the fade back";
    m_Harness->Frame(9);
    EXPECT_TRUE(Cover().m_BlackScreenEvents.empty());
    EXPECT_LT(Cover().GetOpacity(), 1e-5f);
    EXPECT_EQ(Sharks().size(), 3u);
}

TEST_F(SceneSetTest, NoBlackScreenTimeFadesForATenth)
{
    StartCounting("ChangeSSS.BlackScreenTime 0");
    m_Scene->ChangeSceneSet(2, "Finnavar");
    EXPECT_FLOAT_EQ(Cover().m_EventFadeDuration, 0.1f);
    EXPECT_FLOAT_EQ(Cover().m_EventFadeTime, -0.1f);
}

TEST_F(SceneSetTest, TwoRequestsInOneFadeExchangeOnceForTheLater)
{
    StartCounting();
    m_Scene->ChangeSceneSet(1, "Finnavar");
    m_Harness->Frame(2);
    m_Scene->ChangeSceneSet(4, "Finnavar");
    m_Harness->Frame(12);
    EXPECT_EQ(m_Exchanges, (std::vector<std::string>{"Finnavar 4"}));
    EXPECT_EQ(Set("Finnavar").loaded, 4);
}

TEST_F(SceneSetTest, ARequestWhileTheCoverLiftsBringsItBackFromWhereItIs)
{
    StartCounting();
    m_Scene->ChangeSceneSet(1, "Finnavar");
    m_Harness->Frame(11);
    ASSERT_FLOAT_EQ(Cover().m_EventFadeTime, 0.5f);
    m_Scene->ChangeSceneSet(2, "Finnavar");
    EXPECT_FLOAT_EQ(Cover().m_EventFadeTime, -0.5f);
    m_Harness->Frame(2);
    EXPECT_EQ(m_Exchanges, (std::vector<std::string>{"Finnavar 1", "Finnavar 2"}));
}

TEST_F(SceneSetTest, UnderOneCoverTheSeabedGoesBeforeTheSpeciesWhoseValuesWin)
{
    StartCounting();
    m_Scene->ChangeSceneSet(3, "Finnavar");
    m_Scene->ChangeSceneSet(2, "Bottom");
    m_Harness->Frame(8);
    EXPECT_EQ(m_Exchanges, (std::vector<std::string>{"Bottom 2", "Finnavar 3"}));
    EXPECT_TRUE(m_Scene->sceneManager->hasEntity("Plane_Douglas01"));
    EXPECT_FALSE(m_Scene->sceneManager->hasEntity("SeabedPelagrine"));
    EXPECT_FLOAT_EQ(m_Scene->tuning.GetParameter("Marivelles.Speeds.NormalSpeed", 0.0f).Value, 30.0f);
    EXPECT_FLOAT_EQ(m_Scene->tuning.GetParameter("ChangeSSS.BottomSSSNumber", -1.0f).Value, 2.0f);
    // The seabed's rocks are the sharks' obstacles again, with the camera's cylinder.
    EXPECT_EQ(m_Scene->GetUnits().GetObstacles().size(), 4u);
}

TEST_F(SceneSetTest, TheOldSpeciesLeavesNothingButTheSharedTextures)
{
    StartCounting();
    Ogre::SceneManager* scene = m_Scene->sceneManager;
    const size_t nodes = scene->getRootSceneNode()->numChildren();
    ASSERT_TRUE(TextureLoaded("FinnavarSharkBull.png"));
    ASSERT_TRUE(TextureLoaded("caustic_texture_00.png"));
    m_Scene->ChangeSceneSet(1, "Finnavar");
    m_Harness->Frame(9);
    ASSERT_EQ(Set("Finnavar").loaded, 1);
    EXPECT_FALSE(TextureLoaded("FinnavarSharkBull.png"));
    EXPECT_TRUE(TextureLoaded("FinnavarSharkTiger.png"));
    EXPECT_TRUE(TextureLoaded("caustic_texture_00.png")) << "shared by every species";
    EXPECT_EQ(scene->getRootSceneNode()->numChildren(), nodes);
    const Ogre::MaterialPtr skin = Ogre::MaterialManager::getSingleton().getByName("Shark 01_shader");
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->getTechnique(0)->getPass(0)->getTextureUnitState("Diffuse")->getTextureName(),
              "FinnavarSharkTiger.png");
    m_Harness->Frame(10);
}
