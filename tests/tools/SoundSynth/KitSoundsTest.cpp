#include "KitSounds.h"
#include "Synth.h"
#include "TestPaths.h"
#include "sound/Spectrum.h"

#include <SoundFiles.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace
{
struct Case
{
    const char* name;
    KitSound sound;
    double seconds;
    bool loops;
};

// Every sound the kits can ask for.
const Case kSounds[] = {
    {"MusicCalm", KitSound::MusicCalm, 8.0, true},
    {"MusicFestive", KitSound::MusicFestive, 8.0, true},
    {"MusicNight", KitSound::MusicNight, 8.0, true},
    {"MusicEerie", KitSound::MusicEerie, 8.0, true},
    {"MusicSea", KitSound::MusicSea, 8.0, true},
    {"CarolJingleBells", KitSound::CarolJingleBells, 0.0, false},
    {"CarolDeckTheHalls", KitSound::CarolDeckTheHalls, 0.0, false},
    {"CarolWeWish", KitSound::CarolWeWishYouAMerryChristmas, 0.0, false},
    {"CarolOfTheBells", KitSound::CarolOfTheBells, 0.0, false},
    {"Brook", KitSound::Brook, 3.0, true},
    {"River", KitSound::River, 3.0, true},
    {"Waterfall", KitSound::Waterfall, 3.0, true},
    {"WaterDrop", KitSound::WaterDrop, 0.6, false},
    {"Splash", KitSound::Splash, 0.6, false},
    {"Bubbles", KitSound::Bubbles, 3.0, true},
    {"Cauldron", KitSound::Cauldron, 3.0, true},
    {"Surf", KitSound::Surf, 1.5, false},
    {"Seashore", KitSound::Seashore, 3.0, false},
    {"Fire", KitSound::Fire, 3.0, true},
    {"Torch", KitSound::Torch, 3.0, true},
    {"Crackle", KitSound::Crackle, 1.0, true},
    {"Wind", KitSound::Wind, 3.0, true},
    {"Woodland", KitSound::Woodland, 3.0, true},
    {"NightAir", KitSound::NightAir, 3.0, false},
    {"Bird0", KitSound::Bird, 0.6, false},
    {"Bird1", KitSound::Bird, 0.6, false},
    {"Bird2", KitSound::Bird, 0.6, false},
    {"BirdChorus", KitSound::BirdChorus, 3.0, true},
    {"Cuckoo", KitSound::Cuckoo, 0.6, false},
    {"Cricket", KitSound::Cricket, 0.6, false},
    {"Frogs", KitSound::Frogs, 2.0, true},
    {"Owl", KitSound::Owl, 1.6, false},
    {"Raven", KitSound::Raven, 1.5, false},
    {"Wings", KitSound::Wings, 2.0, false},
    {"WolfHowl", KitSound::WolfHowl, 2.0, false},
    {"WolfGrowl", KitSound::WolfGrowl, 1.0, false},
    {"Dog", KitSound::Dog, 0.6, false},
    {"Duck", KitSound::Duck, 0.8, false},
    {"Goose", KitSound::Goose, 0.8, false},
    {"Hen", KitSound::Hen, 0.6, false},
    {"Rooster", KitSound::Rooster, 1.2, false},
    {"Dolphin", KitSound::Dolphin, 0.6, false},
    {"Woodpecker", KitSound::Woodpecker, 0.4, false},
    {"Bell", KitSound::Bell, 2.0, false},
    {"BellStroke", KitSound::Bell, 0.25, false},
    {"BellPeal", KitSound::BellPeal, 3.2, true},
    {"Chimes", KitSound::Chimes, 3.0, false},
    {"ClockTick", KitSound::ClockTick, 0.03, false},
    {"ClockTicks", KitSound::ClockTicks, 2.0, true},
    {"ClockGears", KitSound::ClockGears, 2.0, true},
    {"Knocking", KitSound::Knocking, 0.6, false},
    {"WoodChop", KitSound::WoodChop, 0.3, false},
    {"DoorOpen", KitSound::DoorOpen, 0.6, false},
    {"DoorClose", KitSound::DoorClose, 0.6, false},
    {"DoorBang", KitSound::DoorBang, 0.6, false},
    {"DoorSwing", KitSound::DoorSwing, 2.0, false},
    {"Keys", KitSound::Keys, 0.4, false},
    {"Flip", KitSound::Flip, 0.3, false},
    {"Skis", KitSound::Skis, 0.5, false},
    {"Crowd", KitSound::Crowd, 3.0, true},
    {"Laugh", KitSound::Laugh, 0.8, false},
    {"Cackle", KitSound::Cackle, 2.0, false},
    {"Moan", KitSound::Moan, 1.0, false},
    {"Growl", KitSound::Growl, 0.6, false},
    {"Hiss", KitSound::Hiss, 0.6, false},
    {"Engine", KitSound::Engine, 2.0, true},
    {"Horn", KitSound::Horn, 0.5, false},
    {"Train", KitSound::Train, 2.4, true},
    {"FireworkLaunch", KitSound::FireworkLaunch, 0.8, false},
    {"FireworkBurst", KitSound::FireworkBurst, 0.8, false},
};

void ExpectASoundThatFits(const Case& c, const std::vector<float>& samples)
{
    if (c.seconds > 0.0)
        EXPECT_EQ(samples.size(), Synth::Frames(c.seconds));
    else
        EXPECT_GT(samples.size(), Synth::Frames(3.0));
    float peak = 0.0f;
    for (float sample : samples)
    {
        ASSERT_TRUE(std::isfinite(sample));
        peak = std::max(peak, std::fabs(sample));
    }
    EXPECT_GT(peak, 0.5f) << "audible";
    EXPECT_LE(peak, 1.0f);
    const Spectrum spectrum(samples, Synth::kRate);
    EXPECT_LT(spectrum.PeakShare(), 0.35) << "peak at " << spectrum.PeakHz() << " Hz";
}

class KitSoundsAll : public testing::TestWithParam<Case>
{
};

// No sound is a single tone, whatever its seed: its strongest peak holds well
// under half its power; it is audible, within full scale, and as long as asked
// (carols: their tune).
TEST_P(KitSoundsAll, IsNoToneAndFitsItsFile)
{
    const Case& c = GetParam();
    const int variant = c.name[4] >= '0' && c.name[4] <= '9' ? c.name[4] - '0' : 1;
    for (unsigned seed = 1; seed <= 6; ++seed)
    {
        SCOPED_TRACE(seed);
        ExpectASoundThatFits(c, KitSounds::Make(c.sound, c.seconds, variant, seed));
    }
}

// A loop runs from its end into its start without a click: the step across the
// seam is no larger than the steps the sound takes inside itself.
TEST_P(KitSoundsAll, LoopsWithoutAClick)
{
    const Case& c = GetParam();
    if (!c.loops)
        GTEST_SKIP() << "a one-shot sound";
    const std::vector<float> samples = KitSounds::Make(c.sound, c.seconds, 1, 7u);
    std::vector<float> steps;
    for (size_t i = 1; i < samples.size(); ++i)
        steps.push_back(std::fabs(samples[i] - samples[i - 1]));
    std::sort(steps.begin(), steps.end());
    const float seam = std::fabs(samples.front() - samples.back());
    EXPECT_LE(seam, steps[steps.size() * 999 / 1000] + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Sounds, KitSoundsAll, testing::ValuesIn(kSounds),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Each sound lies in its own band: water and fire low, birds and crickets high.
TEST(KitSoundsTest, SoundsLieInTheirBands)
{
    const struct
    {
        KitSound sound;
        double seconds, lowHz, highHz;
    } bands[] = {{KitSound::River, 3.0, 100.0, 3000.0},    {KitSound::Waterfall, 3.0, 50.0, 5000.0},
                 {KitSound::Fire, 3.0, 20.0, 400.0},        {KitSound::Bird, 0.6, 1800.0, 8000.0},
                 {KitSound::Cricket, 0.6, 3800.0, 5600.0},  {KitSound::WolfHowl, 2.0, 250.0, 3000.0},
                 {KitSound::Engine, 2.0, 20.0, 1000.0},     {KitSound::Dolphin, 0.6, 5000.0, 16000.0},
                 {KitSound::Hiss, 0.6, 3000.0, 22050.0},    {KitSound::Cauldron, 3.0, 30.0, 500.0}};
    for (const auto& band : bands)
    {
        const Spectrum spectrum(KitSounds::Make(band.sound, band.seconds, 1, 3u), Synth::kRate);
        EXPECT_GT(spectrum.ShareBetween(band.lowHz, band.highHz), 0.6) << static_cast<int>(band.sound);
    }
}

// The cuckoo calls two notes, the second about a major third below the first.
TEST(KitSoundsTest, TheCuckoosSecondNoteFallsAThird)
{
    const std::vector<float> call = KitSounds::Make(KitSound::Cuckoo, 0.6, 0, 5u);
    const size_t note = Synth::Frames(0.2);
    const std::vector<float> first(call.begin() + static_cast<long>(note / 8), call.begin() + static_cast<long>(note));
    const std::vector<float> second(call.begin() + static_cast<long>(Synth::Frames(0.3)),
                                    call.begin() + static_cast<long>(Synth::Frames(0.5)));
    const double ratio = Spectrum(first, Synth::kRate).PeakHz() / Spectrum(second, Synth::kRate).PeakHz();
    EXPECT_NEAR(ratio, 1.25, 0.08);
}

// The same name writes the same samples on every build; another seed, others.
TEST(KitSoundsTest, SeededSoundsRepeatAndDiffer)
{
    EXPECT_EQ(KitSounds::Make(KitSound::Wind, 1.0, 0, 11u), KitSounds::Make(KitSound::Wind, 1.0, 0, 11u));
    EXPECT_NE(KitSounds::Make(KitSound::Wind, 1.0, 0, 11u), KitSounds::Make(KitSound::Wind, 1.0, 0, 12u));
}

// The file holds the sound as made; a folder that cannot be written answers false.
TEST(KitSoundsTest, WritesAVorbisFileOrAnswersFalse)
{
    const std::string folder = TestPaths::MakeTempDir("kitsounds");
    const std::string path = folder + "/river_flow_mono.ogg";
    ASSERT_TRUE(KitSounds::Write(path, KitSound::River, 2.0));
    int rate = 0;
    const std::vector<float> read = SoundFiles::ReadMono(path, &rate);
    EXPECT_EQ(rate, Synth::kRate);
    EXPECT_NEAR(static_cast<double>(read.size()), static_cast<double>(Synth::Frames(2.0)), 10.0);
    EXPECT_LT(Spectrum(read, rate).PeakShare(), 0.35);
    std::remove(path.c_str());
    EXPECT_FALSE(KitSounds::Write(folder + "/missing/river.ogg", KitSound::River, 2.0));
    EXPECT_FALSE(KitSounds::Write(folder, {{"missing/a.ogg", KitSound::Wind, 1.0}}));
}
}
