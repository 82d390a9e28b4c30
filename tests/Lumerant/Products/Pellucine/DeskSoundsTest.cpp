// The desk's sounds, recorded: the music from the first frame, the
// mechanical sound while blocks slide, and a desk without sound output.
#include "DeskFixture.h"

#include <BASSSoundManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Pellucine3D;

namespace
{
class DeskSoundsTest : public DeskFixture
{
protected:
    void LoadWithSounds(bool sounds)
    {
        SceneHarnessOptions options;
        if (sounds)
        {
            options.recordSound = true;
            options.options["EnableSounds"] = "True";
        }
        Load(options);
        m_Desk->m_ClockSystem.m_Interval = 3600.0f;
    }

    int BusyBlocks()
    {
        return static_cast<int>(std::count_if(m_Desk->m_ClockSystem.Blocks().begin(),
                                              m_Desk->m_ClockSystem.Blocks().end(),
                                              [](const ClockBlock& block) { return block.IsBusy(); }));
    }
};
}

TEST_F(DeskSoundsTest, TheMechanicalSoundPlaysUntilTheLastSlidingBlockStops)
{
    LoadWithSounds(true);
    PellucineSounds& sounds = m_Desk->m_Sounds;
    ASSERT_TRUE(sounds.m_Music && sounds.m_MovingSound && sounds.m_FlipSound);
    m_Desk->EnableFace(CPellucine::LED, true);
    m_Harness->Frame(200);
    EXPECT_TRUE(sounds.m_Music->IsPlaying());
    EXPECT_FALSE(sounds.m_MovingSound->IsPlaying());
    m_Desk->EnableFace(CPellucine::TFT, true);
    // The LED face goes: every position slides over to the TFT face.
    m_Desk->m_PendingFaceChanges = {{CPellucine::LED, false}};
    int mostBusy = 0;
    int framesPlayedWithTwoOrMore = 0;
    for (int frame = 0; frame < 300; ++frame)
    {
        m_Harness->Frame();
        const int busy = BusyBlocks();
        mostBusy = std::max(mostBusy, busy);
        if (busy >= 2 && sounds.m_MovingSound->IsPlaying())
            ++framesPlayedWithTwoOrMore;
        if (busy == 0 && mostBusy > 0)
            break;
    }
    EXPECT_GE(mostBusy, 2);
    EXPECT_GT(framesPlayedWithTwoOrMore, 0);
    EXPECT_EQ(sounds.m_MovingCount, 0);
    EXPECT_EQ(BusyBlocks(), 0);
    EXPECT_FALSE(sounds.m_MovingSound->IsPlaying());
    // Two moves reported: the first to end leaves the sound on.
    EXPECT_TRUE(sounds.OnBlockMoving(true));
    EXPECT_TRUE(sounds.OnBlockMoving(true));
    sounds.OnBlockMoving(false);
    EXPECT_TRUE(sounds.m_MovingSound->IsPlaying());
    EXPECT_TRUE(sounds.OnBlockMoving(false));
    EXPECT_FALSE(sounds.m_MovingSound->IsPlaying());
    EXPECT_FALSE(sounds.OnBlockMoving(false)) << "never below none";
    EXPECT_EQ(sounds.m_MovingCount, 0);
    // The switched-off channel leaves the sound and the count alone.
    sounds.m_MovingEnabled = false;
    EXPECT_FALSE(sounds.OnBlockMoving(true));
    EXPECT_EQ(sounds.m_MovingCount, 0);
    EXPECT_FALSE(sounds.m_MovingSound->IsPlaying());
}

TEST_F(DeskSoundsTest, WithoutSoundOutputTheDeskRunsSilent)
{
    LoadWithSounds(false);
    EXPECT_EQ(m_Desk->soundManager, nullptr);
    m_Desk->EnableFace(CPellucine::Flip, true);
    m_Desk->EnableFace(CPellucine::LCD, true);
    m_Harness->Frame(60);
    m_Desk->setMusicVolume(1.0f);
    EXPECT_EQ(m_Desk->m_Sounds.m_Music, nullptr);
    EXPECT_EQ(m_Desk->m_Sounds.m_MovingSound, nullptr);
    // The blocks' moves still count, with nothing to play.
    m_Desk->m_Sounds.OnBlockMoving(true);
    m_Harness->Frame();
}
