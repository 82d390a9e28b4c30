// The croft's units, its two depth shadows and its farmyard sounds.
#include "VantscroftScene.h"

#include <CUnit.h>
#include <OgreBASSSound.h>
#include <TestRerun.h>
#include <sound/SoundMatch.h>
#include <sound/WaveCapture.h>

#include <OgreEntity.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace
{
std::string FragmentProgram(Ogre::Entity* entity)
{
    return entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getFragmentProgramName();
}

std::vector<std::string> Names(const std::vector<Ogre::Entity*>& entities)
{
    std::vector<std::string> names;
    for (const Ogre::Entity* entity : entities)
        names.push_back(entity->getName());
    return names;
}

std::vector<std::string> Names(const CRandomSoundGroup& group)
{
    std::vector<std::string> names;
    for (Ogre::SceneNode* node : group.m_positions.m_Items)
        names.push_back(node->getName());
    return names;
}
}

TEST(VantscroftUnitsTest, DuckAreasAndBirdsKeepTheirMaterialTheOthersListTheirVisibleEntities)
{
    auto croft = new Vantscroft();
    const std::unique_ptr<SceneHarness> harness = LoadCroft(croft);
    ASSERT_NE(nullptr, harness);
    Ogre::SceneManager* scene = croft->sceneManager;

    std::map<std::string, std::vector<std::string>> lists;
    for (const TUnitEntityList& record : croft->GetUnits().GetEntityLists())
        lists[record.unit->GetName()] = Names(record.entities);
    ASSERT_EQ(3u, lists.size());
    // The fisher hangs below his dummy and collects his props with him; the
    // farmhand stands right below the root and collects himself alone.
    EXPECT_THAT(lists["Fisher_mesh01"],
                UnorderedElementsAre("Fisher_mesh01", "Fisher_rod01", "Fisher_stul01", "Fisher_hat01"));
    EXPECT_THAT(lists["Dude_mesh01"], ElementsAre("Dude_mesh01"));
    EXPECT_THAT(lists["Cicken_mesh01"], ElementsAre("Cicken_mesh01"));

    EXPECT_EQ("UnitTemplates/PhongFragmentProgram", FragmentProgram(scene->getEntity("Cicken_mesh01")));
    EXPECT_EQ("UnitTemplates/PhongFragmentProgram", FragmentProgram(scene->getEntity("Fisher_rod01")));
    EXPECT_EQ("Vantscroft/TexturedFragment", FragmentProgram(scene->getEntity("DuckArea01")));
    EXPECT_EQ("Vantscroft/TexturedFragment", FragmentProgram(scene->getEntity("Bird01")));
}

TEST(VantscroftUnitsTest, AUnitsFileInOtherLetterCaseIsFound)
{
    const std::string kit = EditedKit([](ScenePack::Scene&) {});
    std::filesystem::rename(kit + "/Units.SSS", kit + "/units.SSS");
    auto croft = new Vantscroft();
    const std::unique_ptr<SceneHarness> harness = LoadCroft(croft, CroftOptions(kit));
    ASSERT_NE(nullptr, harness);
    EXPECT_EQ(3u, croft->GetUnits().GetEntityLists().size());
}

TEST(VantscroftShadowsTest, OptionWordsSetTheLandsFlagsAndTheSwitchTurnsBothSystems)
{
    // One word of each kind: exactly the threshold marker, both markers run
    // together, and a word too short to hold either.
    const std::string kit = EditedKit([](ScenePack::Scene&) {},
                                      {{"Shadows_FromUnits_Receivers.txt",
                                        "Land_ground01 custom_threshold\nLand_yard01 custom_thresholdcustom_depthbias\n"
                                        "Land_ground02 custom_depth\n"}});
    auto croft = new Vantscroft();
    const std::unique_ptr<SceneHarness> harness = LoadCroft(croft, CroftOptions(kit));
    ASSERT_NE(nullptr, harness);
    const auto has = [&](const std::string& name) { return croft->tuning.HasParameter(name); };
    const std::string threshold = "DepthShadows.Landscape.CustomShadowThreshold.";
    const std::string bias = "DepthShadows.Landscape.CustomDepthBias.";
    EXPECT_TRUE(has(threshold + "Land_ground01"));
    EXPECT_FALSE(has(bias + "Land_ground01"));
    EXPECT_TRUE(has(threshold + "Land_yard01"));
    EXPECT_TRUE(has(bias + "Land_yard01"));
    EXPECT_FALSE(has(threshold + "Land_ground02"));
    EXPECT_FALSE(has(bias + "Land_ground02"));

    const DepthShadowPair& shadows = croft->GetDepthShadows();
    EXPECT_EQ(1u, shadows.landscape.m_casters.count(croft->sceneManager->getEntity("Fisher_mesh01")));
    EXPECT_EQ(1u, shadows.landscape.m_casters.count(croft->sceneManager->getEntity("Dude_bag01")));
    EXPECT_EQ(1u, shadows.units.m_casters.count(croft->sceneManager->getEntity("House_walls01")));
    for (const float enable : {0.0f, 1e-6f, 0.0f})
    {
        croft->tuning.SetParameter("DepthShadows.Enable", enable);
        EXPECT_EQ(enable > 0.0f, shadows.units.IsEnabled()) << enable;
        EXPECT_EQ(enable > 0.0f, shadows.landscape.IsEnabled()) << enable;
    }
    harness->Frame(3);
}

namespace
{
std::unique_ptr<SceneHarness> LoadWithSounds(Vantscroft*& croft, const std::string& kit)
{
    croft = new Vantscroft();
    SceneHarnessOptions options = CroftOptions(kit);
    options.recordSound = true;
    std::unique_ptr<SceneHarness> harness = LoadCroft(croft, options);
    if (harness)
        croft->enableSounds(true);
    return harness;
}

// One of the kit's sounds, as its file holds it.
std::vector<float> CallOf(const std::string& file)
{
    return SoundFiles::ReadMono(SceneKits::FolderOf("VantscroftWallpaper") + "/Sounds/" + file);
}
}

TEST(VantscroftSoundsTest, TheRoosterHasTheFirstHenHouseAndEveryGroupCallsAtOnce)
{
    if (TestRerun::InANewProcess())
        return;
    Vantscroft* croft = nullptr;
    const std::unique_ptr<SceneHarness> harness = LoadWithSounds(croft, SceneKits::FolderOf("VantscroftWallpaper"));
    ASSERT_NE(nullptr, harness);
    Vantscroft3D::FarmyardSounds& sounds = croft->GetSounds();
    EXPECT_THAT(Names(sounds.m_Rooster), ElementsAre("Cicken_Dummy_anim01"));
    EXPECT_THAT(Names(sounds.m_Chickens), ElementsAre("Cicken_Dummy_anim02", "Cicken_Dummy_anim03"));
    EXPECT_THAT(Names(sounds.m_Ducks), ElementsAre("Duck_Dummy01"));
    EXPECT_THAT(Names(sounds.m_Swans), ElementsAre("Swan_Dummy01"));
    EXPECT_EQ(1u, sounds.m_Rooster.m_sounds.m_Items.size());
    EXPECT_EQ(3u, sounds.m_Chickens.m_sounds.m_Items.size());
    EXPECT_EQ(4u, sounds.m_Ducks.m_sounds.m_Items.size());
    EXPECT_EQ(4u, sounds.m_Swans.m_sounds.m_Items.size());
    EXPECT_THAT(croft->getSoundGroups(),
                ElementsAre(&sounds.m_Rooster, &sounds.m_Chickens, &sounds.m_Ducks, &sounds.m_Swans));
    // "Rotor01" is two nodes "Rotor01_a" and "Rotor01_b" here: only Rotor04 squeaks.
    ASSERT_EQ(1u, sounds.GetSqueaks().size());
    EXPECT_EQ(croft->sceneManager->getSceneNode("Rotor04"), sounds.GetSqueaks()[0]->GetNode());
    EXPECT_EQ(1u, harness->Log().LinesStartingWith("Vantscroft: no node Rotor01, its squeak stays silent.").size());

    // The values ask for seconds between calls; the first calls come at once.
    harness->Frame();
    for (CRandomSoundGroup* group : croft->getSoundGroups())
        EXPECT_EQ(1u, group->m_playing.size());
    harness->Frame(12);
    const std::vector<float> recorded = harness->RecordedSamples();
    // Each group's calls (the rooster's is the fourth chicken call): whichever one it chose is heard.
    const struct
    {
        const char* group;
        const char* stem;
        int first;
        int last;
    } groups[] = {{"rooster", "chick_", 4, 4}, {"chickens", "chick_", 1, 3}, {"ducks", "duck-", 1, 4}, {"swans", "goose-", 1, 4}};
    for (const auto& group : groups)
    {
        double best = 0.0;
        for (int n = group.first; n <= group.last; ++n)
            best = std::max(best, SoundMatch::Find(recorded, CallOf(group.stem + std::to_string(n) + ".ogg"), false).correlation);
        EXPECT_GT(best, 0.05) << group.group;
    }
}

// The mill's wheel squeaks as it turns, also when the host switched the
// ambient sounds on while the scene was still loading them.
TEST(VantscroftSoundsTest, TheMillWheelSqueaksWithTheSoundsOnBeforeTheyLoad)
{
    if (TestRerun::InANewProcess())
        return;
    auto* croft = new Vantscroft();
    croft->enableSounds(true);
    SceneHarnessOptions options = CroftOptions(SceneKits::FolderOf("VantscroftWallpaper"));
    options.recordSound = true;
    const std::unique_ptr<SceneHarness> harness = LoadCroft(croft, options);
    ASSERT_NE(nullptr, harness);
    // Two seconds of output after the first frame, which starts the squeak:
    // the silence the output wrote while the scene loaded is no part of it,
    // however long the load took.
    harness->Frame();
    const size_t from = WaveCapture::RecordedFrames();
    harness->Frame(19);
    const size_t to = WaveCapture::RecordUntil(from + 2 * WaveCapture::kRate);
    const std::vector<float> recorded = harness->RecordedSamples();
    EXPECT_GT(SoundMatch::Find(recorded, from, to, CallOf("sq_1.ogg"), true).correlation, 0.05);
}

TEST(VantscroftSoundsTest, AMissingChickenCallLeavesTheOtherTwo)
{
    if (TestRerun::InANewProcess())
        return;
    Vantscroft* croft = nullptr;
    const std::unique_ptr<SceneHarness> harness =
        LoadWithSounds(croft, EditedKit([](ScenePack::Scene&) {}, {{"Sounds/chick_2.ogg", ""}}));
    ASSERT_NE(nullptr, harness);
    std::vector<std::string> names;
    for (OgreBASS::CSound* sample : croft->GetSounds().m_Chickens.m_sounds.m_Items)
        names.push_back(sample->GetName());
    EXPECT_THAT(names, ElementsAre("chick_1.ogg", "chick_3.ogg"));
}
