// The open sea's sounds on the kit, through OpenAL's wave output: the
// looping sounds and the units' samples at their volumes, the group's voices
// and picks, a call per mouth opening in the static camera's view, and the
// units' switch.
#include "MarivelleScene.h"

#include "Marivelle/Units/Unit.h"

#include <BASSSoundManager.h>
#include <CGlobalTimer.h>
#include <OgreBASSSound.h>
#include <TestRerun.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class MarivelleSoundTest : public ::testing::Test
{
protected:
    // OpenAL reads its output once per process: after an earlier test of the
    // process played sound without the recording, nothing would be recorded.
    // Each test therefore runs again in a process of its own, and the test in
    // this one ends once it has (passing or failing as that run did).
    void SetUp() override
    {
        m_RanInItsOwnProcess = TestRerun::InANewProcess();
        if (m_RanInItsOwnProcess)
            return;
        m_Scene = new RecordingMarivelle();
        SceneHarnessOptions options;
        options.recordSound = true;
        m_Harness = LoadMarivelle(m_Scene, {{"EnableSounds", "True"}}, options);
        ASSERT_TRUE(m_Harness);
        ASSERT_NE(nullptr, m_Scene->soundManager);
    }

    OgreBASS::CSound* Sound(const std::string& name) const { return m_Scene->soundManager->GetSound(name); }

    // The unit sounds playing now: calls ("Dolphin1_*") and the group's samples.
    std::vector<std::string> PlayingUnitSounds(bool callsOnly) const
    {
        std::vector<std::string> playing;
        for (int family = 1; family <= (callsOnly ? 1 : 6); ++family)
        {
            for (int n = 1; n <= 8; ++n)
            {
                const std::string name = "Dolphin" + std::to_string(family) + "_" + std::to_string(n);
                if (OgreBASS::CSound* sound = Sound(name); sound && sound->IsPlaying())
                    playing.push_back(name);
            }
        }
        return playing;
    }

    // Every mouth shut, every unit far behind the static camera, and the
    // scene's sound step run once so that it forgets the openings.
    void QuietUnits()
    {
        for (const auto& unit : m_Scene->GetUnitManager().GetUnits())
        {
            unit->m_OpenMouthTimeLeft = 0.0f;
            Place(*unit, Ogre::Vector3(2000.0f, -2000.0f, 90.0f));
        }
        m_Scene->updateSoundGroups();
    }

    static void Place(Marivelle3D::Unit& unit, const Ogre::Vector3& position)
    {
        unit.GetNode()->setPosition(position);
        unit.GetNode()->_update(true, true);
    }

    RecordingMarivelle* m_Scene = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
    bool m_RanInItsOwnProcess = false;
};
}

TEST_F(MarivelleSoundTest, EverySoundIsMadeAtItsMasterVolume)
{
    if (m_RanInItsOwnProcess)
        return;
    EXPECT_FLOAT_EQ(0.7f, Sound("Music")->GetMasterVolume());
    EXPECT_FLOAT_EQ(0.65f, Sound("Bubbles")->GetMasterVolume());
    const CRandomSoundGroup& group = m_Scene->GetSoundGroup();
    EXPECT_EQ(14u, group.m_sounds.m_Items.size());
    EXPECT_EQ(18u, group.m_positions.m_Items.size());
    EXPECT_EQ(2, group.m_numVoices);
    for (OgreBASS::CSound* sample : group.m_sounds.m_Items)
    {
        SCOPED_TRACE(sample->GetName());
        EXPECT_FLOAT_EQ(0.6f, sample->GetMasterVolume());
        EXPECT_FLOAT_EQ(100.0f, sample->Get3DMinDistance());
    }
    for (int n = 1; n <= 8; ++n)
        EXPECT_FLOAT_EQ(0.6f, Sound("Dolphin1_" + std::to_string(n))->GetMasterVolume()) << n;
    // The first frame starts the music and the bubbles.
    m_Harness->Frame();
    EXPECT_TRUE(Sound("Music")->IsPlaying());
    EXPECT_TRUE(Sound("Bubbles")->IsPlaying());
}

// The kit's voices wait between 2 and 5 s of engine time before their first sample.
TEST_F(MarivelleSoundTest, TheGroupsVoicesFireFirstBetweenTwoAndFiveSeconds)
{
    if (m_RanInItsOwnProcess)
        return;
    const float start = CGlobalTimer::getSingleton().total;
    const CRandomSoundGroup& group = m_Scene->GetSoundGroup();
    while (group.m_playing.empty() && CGlobalTimer::getSingleton().total - start < 6.0f)
        m_Harness->Frame();
    ASSERT_FALSE(group.m_playing.empty());
    const float first = CGlobalTimer::getSingleton().total - start;
    EXPECT_GE(first, 2.0f - 1.0f / 30.0f);
    EXPECT_LE(first, 5.0f + 1.0f / 30.0f);
}

TEST_F(MarivelleSoundTest, AGroupOfTwoSamplesAlternates)
{
    if (m_RanInItsOwnProcess)
        return;
    CRandomSoundGroup pair;
    pair.AddPosition(m_Scene->GetUnitManager().GetUnits().front()->GetNode());
    pair.AddSound(Sound("Dolphin2_1"));
    pair.AddSound(Sound("Dolphin2_2"));
    pair.SetVoiceCount(1);
    std::vector<OgreBASS::CSound*> started;
    for (int i = 0; i < 6; ++i)
    {
        AdvanceEngineClock(0.1f);
        const size_t before = pair.m_playing.size();
        pair.Update();
        if (pair.m_playing.size() > before)
            started.push_back(pair.m_playing.back().first);
    }
    ASSERT_GE(started.size(), 4u);
    for (size_t i = 1; i < started.size(); ++i)
        EXPECT_NE(started[i - 1], started[i]) << i;
    for (const auto& [sound, node] : pair.m_playing)
        sound->Pause();
}

// The static camera "Camera02" looks from (330, -330, 90) at (0, 0, 20).
TEST_F(MarivelleSoundTest, AMouthOpeningInTheStaticViewCallsOnceAndOutsideStaysSilent)
{
    if (m_RanInItsOwnProcess)
        return;
    QuietUnits();
    ASSERT_TRUE(PlayingUnitSounds(true).empty());
    const auto& units = m_Scene->GetUnitManager().GetUnits();
    Marivelle3D::Unit& seen = *units[0];
    Marivelle3D::Unit& unseen = *units[1];

    Place(seen, Ogre::Vector3(0.0f, 0.0f, 20.0f));
    seen.m_OpenMouthTimeLeft = 2.0f;
    m_Scene->updateSoundGroups();
    const std::vector<std::string> calls = PlayingUnitSounds(true);
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(seen.GetNode(), Sound(calls.front())->GetNode());
    Sound(calls.front())->Pause();
    m_Scene->updateSoundGroups();
    EXPECT_TRUE(PlayingUnitSounds(true).empty()) << "one call per opening";

    unseen.m_OpenMouthTimeLeft = 2.0f;
    m_Scene->updateSoundGroups();
    Place(unseen, Ogre::Vector3(10.0f, 10.0f, 20.0f));
    m_Scene->updateSoundGroups();
    EXPECT_TRUE(PlayingUnitSounds(true).empty()) << "an opening out of view stays silent";

    // Shut and opened again in view: a new call.
    unseen.m_OpenMouthTimeLeft = 0.0f;
    m_Scene->updateSoundGroups();
    unseen.m_OpenMouthTimeLeft = 2.0f;
    m_Scene->updateSoundGroups();
    EXPECT_EQ(1u, PlayingUnitSounds(true).size());
}

TEST_F(MarivelleSoundTest, SwitchingTheUnitsOffPausesTheirSoundsAtOnceAndPlaysNoNewOnes)
{
    if (m_RanInItsOwnProcess)
        return;
    QuietUnits();
    Marivelle3D::Unit& unit = *m_Scene->GetUnitManager().GetUnits().front();
    Place(unit, Ogre::Vector3(0.0f, 0.0f, 20.0f));
    unit.m_OpenMouthTimeLeft = 2.0f;
    Sound("Dolphin3_1")->Play(true);
    m_Scene->updateSoundGroups();
    ASSERT_EQ(2u, PlayingUnitSounds(false).size());

    m_Scene->EnableCallSounds(false);
    EXPECT_TRUE(PlayingUnitSounds(false).empty());
    unit.m_OpenMouthTimeLeft = 0.0f;
    m_Scene->updateSoundGroups();
    unit.m_OpenMouthTimeLeft = 2.0f;
    AdvanceEngineClock(10.0f);
    m_Scene->updateSoundGroups();
    EXPECT_TRUE(PlayingUnitSounds(false).empty());
    EXPECT_TRUE(Sound("Music")->IsPlaying()) << "the music plays on";
}
