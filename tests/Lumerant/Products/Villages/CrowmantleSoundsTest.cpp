// The haunted watermill's sounds on its kit: the watermill's loops heard from
// far, the four night loops where their places stand (the torch at the
// cauldron), the skeletons' voices, the ravens', owls' and wolves' groups and
// the roll-off of all 3D sound.
#include "CrowmantleHarness.h"

#include <BASSLibrary.h>
#include <OgreBASSSound.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
std::map<std::string, OgreBASS::CSound*> LoopsOf(const Crowmantle& scene)
{
    std::map<std::string, OgreBASS::CSound*> loops;
    for (OgreBASS::CSound* sound : scene.sounds)
        loops[sound->GetName()] = sound;
    return loops;
}

Ogre::Vector3 At(const Crowmantle& scene, const char* node)
{
    return scene.sceneManager->getSceneNode(node)->_getDerivedPosition();
}
}

TEST(CrowmantleSoundsTest, TheLoopsStandAtTheirPlacesHeardFromFarWhateverTheValuesSay)
{
    // The kit's values give the first river 500.
    auto* scene = new OpenCrowmantle();
    const auto harness = LoadCrowmantle(scene);
    ASSERT_NE(nullptr, harness);
    EXPECT_FLOAT_EQ(1000000.0f, scene->tuning.GetParameter("Sounds.River1.MaxDistance", 0.0f).Value);
    const std::map<std::string, OgreBASS::CSound*> loops = LoopsOf(*scene);
    ASSERT_EQ(1u, loops.count("river1"));
    EXPECT_FLOAT_EQ(1000000.0f, loops.at("river1")->Get3DMaxDistance());
    const struct
    {
        const char* sound;
        const char* place;
        float nearDistance;
    } placed[] = {{"tombstones", "Tombstones01", 600.0f},
                  {"frogs", "Dummy_sound_frogs01", 500.0f},
                  {"cauldron", "Dummy_cauldron01", 300.0f},
                  {"torch", "Dummy_cauldron01", 200.0f}};
    for (const auto& p : placed)
    {
        SCOPED_TRACE(p.sound);
        ASSERT_EQ(1u, loops.count(p.sound));
        OgreBASS::CSound* sound = loops.at(p.sound);
        EXPECT_TRUE(sound->Get3DPosition().positionEquals(At(*scene, p.place), 0.01f));
        EXPECT_FLOAT_EQ(p.nearDistance, sound->Get3DMinDistance());
        EXPECT_FLOAT_EQ(1000000.0f, sound->Get3DMaxDistance());
    }
}

TEST(CrowmantleSoundsTest, RavensOwlsAndWolvesCallFromTheirPlacesTheWolvesOneToThreeTimes)
{
    auto* scene = new OpenCrowmantle();
    const auto harness = LoadCrowmantle(scene);
    ASSERT_NE(nullptr, harness);
    const std::vector<CRandomSoundGroup*> groups = scene->getSoundGroups();
    EXPECT_THAT(groups, ElementsAre(&scene->GetRavenSounds(), &scene->GetOwlSounds(), &scene->GetWolfSounds()));
    const struct
    {
        const CRandomSoundGroup* group;
        size_t places;
        size_t samples;
        int maxLoops;
        float nearDistance;
    } expected[] = {{&scene->GetRavenSounds(), 2, 6, 2, 800.0f},
                    {&scene->GetOwlSounds(), 2, 6, 2, 800.0f},
                    {&scene->GetWolfSounds(), 2, 3, 3, 3000.0f}};
    for (const auto& e : expected)
    {
        EXPECT_EQ(e.places, e.group->m_positions.m_Items.size());
        ASSERT_EQ(e.samples, e.group->m_sounds.m_Items.size());
        EXPECT_EQ(1, e.group->m_minLoops);
        EXPECT_EQ(e.maxLoops, e.group->m_maxLoops);
        EXPECT_EQ(1u, e.group->m_voices.size());
        EXPECT_FLOAT_EQ(e.nearDistance, e.group->m_sounds.m_Items.front()->Get3DMinDistance());
    }
    EXPECT_EQ("Wolf_01", scene->GetWolfSounds().m_sounds.m_Items.front()->GetName());
    // The valley's birds are filled but never heard.
    EXPECT_FALSE(scene->GetSounds().Woodpeckers().m_positions.m_Items.empty());
}

TEST(CrowmantleSoundsTest, ARepeatRangeOfZeroCallsOnce)
{
    SceneHarnessOptions options = CrowmantleOptions();
    UseCrowmantleValues(options, "Sounds.Wolf.MaxLoopRange 0\nSounds.Wolf.MinTime 0\nSounds.Wolf.MaxTime 0.01\n");
    auto* scene = new OpenCrowmantle();
    const auto harness = LoadCrowmantle(scene, options);
    ASSERT_NE(nullptr, harness);
    EXPECT_EQ(0, scene->GetWolfSounds().m_maxLoops);
    scene->enableSounds(true);
    harness->Frame(3);
    ASSERT_FALSE(scene->GetWolfSounds().m_playing.empty()) << "a wolf howled";
    EXPECT_TRUE(scene->GetWolfSounds().m_playing.front().first->IsPlaying());
}

TEST(CrowmantleSoundsTest, TheRollOffReachesTheWholeAudioSystemAtOnce)
{
    SceneHarnessOptions options = CrowmantleOptions();
    UseCrowmantleValues(options, "Sounds.RolloffFactor 0\n");
    auto* scene = new OpenCrowmantle();
    const auto harness = LoadCrowmantle(scene, options);
    ASSERT_NE(nullptr, harness);
    float distance = 0.0f;
    float rolloff = 1.0f;
    float doppler = 0.0f;
    ASSERT_TRUE(BASS_Get3DFactors(&distance, &rolloff, &doppler));
    EXPECT_FLOAT_EQ(0.0f, rolloff) << "as loud far away as near";
    const float keptDistance = distance;
    scene->tuning.SetParameter("Sounds.RolloffFactor", 1.5f);
    ASSERT_TRUE(BASS_Get3DFactors(&distance, &rolloff, &doppler));
    EXPECT_FLOAT_EQ(1.5f, rolloff);
    EXPECT_FLOAT_EQ(keptDistance, distance);
}

TEST(CrowmantleSoundsTest, AMissingVoiceKeepsItsPlaceAndStaysSilentWhenDrawn)
{
    auto* scene = new OpenCrowmantle();
    const auto harness = LoadCrowmantle(scene, CrowmantleOptions(CrowmantleKitWithout({}, {"skeleton03.ogg"})));
    ASSERT_NE(nullptr, harness);
    const CRandomSelector<OgreBASS::CSound*>& voices = scene->GetSkeletonSounds();
    ASSERT_EQ(8u, voices.m_Items.size());
    EXPECT_EQ(nullptr, voices.m_Items[2]);
    EXPECT_EQ(-1, voices.m_LastIndex);
    for (size_t i = 0; i < voices.m_Items.size(); ++i)
        if (i != 2)
        {
            EXPECT_FLOAT_EQ(400.0f, voices.m_Items[i]->Get3DMinDistance()) << i;
        }
}
