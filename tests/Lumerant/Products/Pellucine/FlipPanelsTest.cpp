#include "FacesScene.h"

#include "Pellucine/Flip/CFlipClockPanels.h"
#include "Pellucine/Pellucine/FaceAssembly.h"

#include <OgreEntity.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Pellucine3D;

namespace
{
// The flip face wired to the kit's cards by the desk's assembly, without batches.
std::unique_ptr<CFlipClockPanels> WireFlipFace(FacesScene& scene, bool twelveHour)
{
    auto panels = std::make_unique<CFlipClockPanels>(scene.localTime);
    FaceAssembly(scene.sceneManager, scene.tuning).InitFlipClock(*panels, !twelveHour);
    return panels;
}

class FlipPanelsTest : public ::testing::Test
{
protected:
    FlipPanelsTest() { m_Zone.Set("TZ", "UTC"); }

    void Load(bool twelveHour, std::chrono::system_clock::time_point date)
    {
        m_Scene = new FacesScene({"Pellucine_Flip.SSS"});
        m_Scene->onCreated = [this, twelveHour] {
            m_Panels = WireFlipFace(*m_Scene, twelveHour);
            m_Panels->m_FlipCallback = [this] { ++m_Flips; };
        };
        m_Scene->everyFrame = [this] {
            if (m_Panels)
                m_Panels->Update();
        };
        m_Scene->onDestroyed = [this] {
            m_Panels.reset();
            SharedFlipPanelTables().Clear();
        };
        SceneHarnessOptions options;
        options.date = date;
        m_Harness = LoadFaces(m_Scene, options);
        ASSERT_TRUE(m_Harness);
    }

    // The digit scroll of a panel's entity, from the dump.
    float Scroll(const std::string& panel) { return DumpedScroll(m_Harness->Dump(), panel); }
    bool Shown(const std::string& panel) { return DumpedVisible(m_Harness->Dump(), panel); }
    bool AnyPlaying(CFlipClockPanels::Unit unit) const
    {
        for (const auto& object : m_Panels->Objects(unit))
        {
            if (object->IsPlaying())
                return true;
        }
        return false;
    }

    ScopedEnvironment m_Zone;
    FacesScene* m_Scene = nullptr;
    std::unique_ptr<CFlipClockPanels> m_Panels;
    std::unique_ptr<SceneHarness> m_Harness;
    int m_Flips = 0;
};
}

TEST_F(FlipPanelsTest, TheFirstUpdateDrawsWithoutFlippingAndANewMinuteFlipsOnce)
{
    Load(true, UtcTime(2026, 6, 21, 10, 15, 30));
    m_Harness->Frame();
    EXPECT_EQ(m_Flips, 0);
    for (auto unit : {CFlipClockPanels::Hours, CFlipClockPanels::Minutes, CFlipClockPanels::Seconds})
        EXPECT_FALSE(AnyPlaying(unit));
    EXPECT_FLOAT_EQ(Scroll("Flip_min_01_a1"), 0.1f);
    EXPECT_FLOAT_EQ(Scroll("Flip_min_01_a2"), 0.5f);
    EXPECT_FLOAT_EQ(Scroll("Flip_min_03_b2"), 0.5f) << "the lower half shows the same number";

    m_Harness->SetDate(UtcTime(2026, 6, 21, 10, 16, 30));
    m_Harness->Frame();
    EXPECT_EQ(m_Flips, 1);
    EXPECT_TRUE(AnyPlaying(CFlipClockPanels::Minutes));
    EXPECT_FALSE(AnyPlaying(CFlipClockPanels::Hours));
    EXPECT_FLOAT_EQ(Scroll("Flip_min_01_a2"), 0.6f) << "the new upper half";
    EXPECT_FLOAT_EQ(Scroll("Flip_min_03_b2"), 0.5f) << "the old lower half until the flap covers it";
    EXPECT_FLOAT_EQ(Scroll("Flip_min_02_a2"), 0.5f);
    EXPECT_FLOAT_EQ(Scroll("Flip_min_02_b2"), 0.6f);
    m_Harness->Frame(30);
    EXPECT_FALSE(AnyPlaying(CFlipClockPanels::Minutes)) << "the flap has fallen";
    EXPECT_EQ(m_Flips, 1);

    // An unseen card turns without a sound.
    m_Scene->Node("Dummy_min_Flip01")->setVisible(false, true);
    m_Harness->SetDate(UtcTime(2026, 6, 21, 10, 17, 30));
    m_Harness->Frame();
    EXPECT_TRUE(AnyPlaying(CFlipClockPanels::Minutes));
    EXPECT_EQ(m_Flips, 1);
}

TEST_F(FlipPanelsTest, HeldCardsTakeTheNewNumberOnAllFourPanelsWithoutTurning)
{
    Load(true, UtcTime(2026, 6, 21, 10, 15, 30));
    m_Harness->Frame();
    m_Panels->m_Hold = true;
    m_Harness->SetDate(UtcTime(2026, 6, 21, 10, 16, 30));
    m_Harness->Frame();
    EXPECT_EQ(m_Flips, 0);
    EXPECT_FALSE(AnyPlaying(CFlipClockPanels::Minutes));
    for (const char* panel : {"Flip_min_01_a2", "Flip_min_03_b2", "Flip_min_02_a2", "Flip_min_02_b2"})
        EXPECT_FLOAT_EQ(Scroll(panel), 0.6f) << panel;
}

TEST_F(FlipPanelsTest, OneDigitHoursUseTheSinglePanelAndTwoDigitsThePairMovedApartByTheirKerning)
{
    Load(true, UtcTime(2026, 6, 21, 9, 0, 0));
    SharedFlipPanelTables().kerning[10] = 0.01f;
    m_Harness->Frame();
    EXPECT_TRUE(Shown("Flip_hour_01_a"));
    EXPECT_FALSE(Shown("Flip_hour_01_a1"));
    EXPECT_FALSE(Shown("Flip_hour_01_a2"));
    EXPECT_FLOAT_EQ(Scroll("Flip_hour_01_a"), 0.9f);
    EXPECT_FALSE(Shown("Flip_hour_01_a3")) << "the 24-hour tens are spare";

    m_Harness->SetDate(UtcTime(2026, 6, 21, 10, 0, 0));
    m_Harness->Frame();
    EXPECT_FALSE(Shown("Flip_hour_01_a"));
    EXPECT_TRUE(Shown("Flip_hour_01_a1"));
    EXPECT_TRUE(Shown("Flip_hour_01_a2"));
    EXPECT_NEAR(Scroll("Flip_hour_01_a1"), 0.1f + 0.01f, 1e-6f);
    EXPECT_NEAR(Scroll("Flip_hour_01_a2"), -0.01f, 1e-6f);
    // The am/pm card shows "AM" (the left half of its picture).
    EXPECT_TRUE(Shown("Flip_hour_02_pmam"));
    EXPECT_FLOAT_EQ(Scroll("Flip_hour_02_pmam"), 0.0f);
}

TEST_F(FlipPanelsTest, TwentyFourHourTimeUsesTheThirdTensPanelsAndHidesTheFirst)
{
    Load(false, UtcTime(2026, 6, 21, 22, 5, 0));
    m_Harness->Frame();
    for (const char* spare : {"Flip_hour_01_a1", "Flip_hour_02_b1", "Flip_hour_02_a1", "Flip_hour_03_b1"})
        EXPECT_FALSE(Shown(spare)) << spare;
    EXPECT_TRUE(Shown("Flip_hour_01_a3"));
    EXPECT_FLOAT_EQ(Scroll("Flip_hour_01_a3"), 0.2f);
    EXPECT_FLOAT_EQ(Scroll("Flip_hour_01_a2"), 0.2f);
    EXPECT_FALSE(Shown("Flip_min_01_a3")) << "minutes keep their first tens";
    EXPECT_TRUE(Shown("Flip_min_01_a")) << "05 on the minutes' single panel";
    EXPECT_FALSE(Shown("Flip_min_01_a1"));
    EXPECT_FLOAT_EQ(Scroll("Flip_min_01_a"), 0.5f);
    EXPECT_FALSE(Shown("Flip_hour_02_pmam"));
}

TEST_F(FlipPanelsTest, CardsThatGoTakeTheirEntriesOutOfTheSharedTables)
{
    FlipPanelTables& tables = SharedFlipPanelTables();
    // An entry of another scene, which stays.
    auto* otherScene = reinterpret_cast<Ogre::SceneManager*>(0x10);
    auto* otherSub = reinterpret_cast<Ogre::SubEntity*>(0x20);
    tables.processedSubEntities[otherSub] = otherScene;
    Load(true, UtcTime(2026, 6, 21, 10, 15, 30));
    tables.kerning[10] = 0.01f;
    m_Harness->Frame();
    ASSERT_GT(tables.panelMaterials.size(), 0u);
    ASSERT_GT(tables.processedSubEntities.size(), 1u);

    m_Panels.reset();
    EXPECT_TRUE(tables.panelMaterials.empty());
    ASSERT_EQ(tables.processedSubEntities.size(), 1u);
    EXPECT_EQ(tables.processedSubEntities.begin()->first, otherSub);
    EXPECT_EQ(tables.kerning[10], 0.01f) << "the kerning holds no entity";
    tables.processedSubEntities.erase(otherSub);
}

TEST_F(FlipPanelsTest, AMissingPanelIsLoggedAndLeftOut)
{
    Load(true, UtcTime(2026, 6, 21, 10, 15, 30));
    EXPECT_FALSE(m_Harness->Log().Contains("FAILED to find geomobject")) << "the kit's cards have all their panels";
    const FlipPanelSet set = LoadPanelSet("Flip_none", m_Scene->sceneManager, false);
    EXPECT_TRUE(m_Harness->Log().Contains("[Pellucine panel objects] FAILED to find geomobject: Flip_none_01_a"));
    EXPECT_TRUE(m_Harness->Log().Contains("[Pellucine panel objects] FAILED to find geomobject: Flip_none_03_b3"));
    for (Ogre::SceneNode* node : set.nodes)
        EXPECT_EQ(node, nullptr);
    FlipUnit unit;
    unit.Assign(set);
    unit.m_NewTop.SetNumber(42);
    EXPECT_EQ(unit.m_NewTop.m_Tens, nullptr);
}

TEST_F(FlipPanelsTest, SixtyEntitiesOfAMaterialMakeABatchAndPairPanelsScrollInTheirs)
{
    Load(true, UtcTime(2026, 6, 21, 10, 15, 30));
    Ogre::SceneManager* scene = m_Scene->sceneManager;
    const std::string mesh = scene->getEntity("Flip_min_01_a1")->getMesh()->getName();
    const auto card = [&](const std::string& name, const char* material) {
        Ogre::Entity* entity = scene->createEntity(name, mesh);
        entity->setMaterialName(material);
        return entity;
    };
    const std::string cardKey = FlipMaterialKey(card("Flipcard_key", "Flip_digits 01"));
    for (int i = 0; i < 61; ++i)
        m_Panels->AddToMaterialGroup(card("Flipcard_" + std::to_string(i) + "_a1", "Flip_digits 01"));
    Ogre::Entity* plain = card("Flipcard_plain01", "Flip_frame 01");
    const std::string plainKey = FlipMaterialKey(plain);
    m_Panels->AddToMaterialGroup(plain);

    const auto& groups = m_Panels->MaterialGroups();
    const std::vector<FlipMaterialGroup>& cards = groups.at(cardKey);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].m_Entities.size(), 60u);
    EXPECT_EQ(cards[1].m_Entities.size(), 1u);
    EXPECT_TRUE(cards[0].m_TexCoordShifted);
    EXPECT_EQ(cards[0].m_Material->getName().rfind("FlipMaterial", 0), 0u);
    EXPECT_EQ(scene->getEntity("Flipcard_0_a1")->getSubEntity(0)->getMaterialName(), cards[0].m_Material->getName());
    const std::vector<FlipMaterialGroup>& frames = groups.at(plainKey);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FALSE(frames[0].m_TexCoordShifted);
}
