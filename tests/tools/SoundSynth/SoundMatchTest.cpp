#include "KitSounds.h"
#include "Synth.h"
#include "sound/SoundMatch.h"

#include <gtest/gtest.h>

namespace
{
// A recording of two loops and a call, mixed at their own gains from points of
// their own: each is found at its gain; a sound of the same kind not played is not.
TEST(SoundMatchTest, FindsEachSoundOfAMixAtItsGain)
{
    const std::vector<float> river = KitSounds::Make(KitSound::River, 2.0, 0, 1u);
    const std::vector<float> music = KitSounds::Make(KitSound::MusicCalm, 4.0, 0, 2u);
    const std::vector<float> caw = KitSounds::Make(KitSound::Raven, 0.8, 0, 3u);
    std::vector<float> recording(Synth::Frames(1.0), 0.0f);
    for (size_t i = 0; i < recording.size(); ++i)
    {
        recording[i] = 0.3f * river[(i + 30000) % river.size()] + 0.5f * music[(i + 100000) % music.size()];
        if (i >= 20000 && i - 20000 < caw.size())
            recording[i] += 0.4f * caw[i - 20000];
    }
    const struct
    {
        const std::vector<float>& sound;
        bool loops;
        double gain;
    } played[] = {{river, true, 0.3}, {music, true, 0.5}, {caw, false, 0.4}};
    for (const auto& sound : played)
    {
        const SoundMatch match = SoundMatch::Find(recording, sound.sound, sound.loops);
        EXPECT_GT(match.correlation, 0.2);
        EXPECT_NEAR(match.gain, sound.gain, 0.05 * sound.gain);
    }
    EXPECT_LT(SoundMatch::Find(recording, KitSounds::Make(KitSound::River, 2.0, 0, 9u), true).correlation, 0.05);
    EXPECT_LT(SoundMatch::Find(recording, KitSounds::Make(KitSound::Raven, 0.8, 0, 8u), false).correlation, 0.1);
}
}
