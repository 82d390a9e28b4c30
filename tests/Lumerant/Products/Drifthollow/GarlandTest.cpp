// The garlands' lighting rules and how a garland changes from one to the next,
// on lamps without a scene.
#include "Drifthollow/Garlands/BlinkGarlandAlgorithm.h"
#include "Drifthollow/Garlands/Garland.h"
#include "Drifthollow/Garlands/RunningLightsGarlandAlgorithm.h"

#include <RandomGenerators.h>
#include <TuningControl.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using namespace Drifthollow3D;

std::vector<GarlandLamp> Lamps(size_t count)
{
    return std::vector<GarlandLamp>(count, GarlandLamp(nullptr));
}

std::vector<int> LitIndices(const std::vector<GarlandLamp>& lamps)
{
    std::vector<int> lit;
    for (size_t i = 0; i < lamps.size(); ++i)
    {
        if (lamps[i].lit)
            lit.push_back(static_cast<int>(i));
    }
    return lit;
}

// A garland of six lamps whose values are the given keys after its stem.
struct GarlandFixture
{
    explicit GarlandFixture(const std::map<std::string, float>& values)
    {
        for (const auto& [key, value] : values)
            tuning.GetParameter("Garlands.Decoration02_" + key, value);
        for (int i = 0; i < 6; ++i)
            garland.AddLamp(nullptr);
        garland.AddToTuning("Garlands");
    }

    TuningControl tuning;
    Garland garland{&tuning, "Decoration02_"};
};
}

TEST(GarlandTest, RunningLightsMoveTowardTheHigherLampsAndBlinkAlternates)
{
    RunningLightsGarlandAlgorithm running;
    running.blinkInterval = 0.5f;
    running.turnedOn = 1;
    running.turnedOff = 2;
    BlinkGarlandAlgorithm blink;
    blink.blinkInterval = 1.0f;
    const struct
    {
        IGarlandAlgorithm* algorithm;
        float time;
        std::vector<int> lit;
    } cases[] = {
        {&running, 0.0f, {2, 5}}, {&running, 0.5f, {0, 3}}, {&running, 1.0f, {1, 4}},
        {&blink, 0.5f, {1, 3, 5}}, {&blink, 1.5f, {0, 2, 4}},
    };
    for (const auto& c : cases)
    {
        std::vector<GarlandLamp> lamps = Lamps(6);
        c.algorithm->Update(c.time, 0.03f, lamps);
        EXPECT_EQ(c.lit, LitIndices(lamps)) << c.algorithm->GetName() << " at " << c.time;
    }
    std::vector<GarlandLamp> none;
    running.Update(1.0f, 0.03f, none);
}

TEST(GarlandTest, ValuesAreReadOnceWithTheirClampsAndMissingKeysReadZero)
{
    GarlandFixture fixture({{".Algorithms.RunningLights.BlinkInterval", 0.001f},
                            {".Algorithms.RunningLights.NumTurnedOn", 2.9f},
                            {".AlgorithmLenth", 5.0f}});
    const auto* running =
        static_cast<RunningLightsGarlandAlgorithm*>(fixture.garland.GetAlgorithm("RunningLights").first);
    EXPECT_FLOAT_EQ(0.01f, running->blinkInterval);
    EXPECT_EQ(2, running->turnedOn);
    EXPECT_EQ(1, running->turnedOff) << "a missing count reads 0 and is raised to 1";
    EXPECT_FLOAT_EQ(5.0f, fixture.garland.algorithmLength);
    EXPECT_FALSE(fixture.garland.GetAlgorithm("Default").second);
    EXPECT_FLOAT_EQ(0.2f, fixture.garland.turnedOffAmbientColour.r) << "the colour keys alone default to 0.2";
    EXPECT_TRUE(fixture.tuning.HasParameter("Garlands.Decoration02_.Algorithms.Blink.Enabled"));
    // Later changes of the tree reach no garland.
    fixture.tuning.SetParameter("Garlands.Decoration02_.AlgorithmLenth", 9.0f);
    EXPECT_FLOAT_EQ(5.0f, fixture.garland.algorithmLength);
}

TEST(GarlandTest, WithoutValuesEveryLampStaysLitForEver)
{
    GarlandFixture fixture({});
    for (int frame = 1; frame <= 100; ++frame)
    {
        fixture.garland.Step(0.03f * static_cast<float>(frame), 0.03f);
        EXPECT_EQ("Default", fixture.garland.GetCurrent()->GetName());
    }
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), LitIndices(fixture.garland.GetLamps()))
        << "no reset ran and a blink probability of 0 flips nothing";
}

TEST(GarlandTest, AlgorithmsTakeTurnsAfterTheirLengthAndADisabledDefaultRunsFirst)
{
    GarlandFixture both({{".Algorithms.Default.Enabled", 1.0f},
                         {".Algorithms.Blink.Enabled", 1.0f},
                         {".Algorithms.Blink.BlinkInterval", 1.0f},
                         {".AlgorithmLenth", 5.0f}});
    const struct
    {
        float time;
        const char* current;
    } turns[] = {{0.0f, "Default"}, {5.0f, "Default"}, {5.1f, "Blink"}, {10.0f, "Blink"}, {10.3f, "Default"}};
    for (const auto& turn : turns)
    {
        // Back to Default, its reset lights each lamp whose draw (24 bits of one draw) is above one half.
        SharedRandom().seed(77);
        both.garland.Step(turn.time, 0.0f);
        EXPECT_EQ(turn.current, both.garland.GetCurrent()->GetName()) << "at " << turn.time;
    }
    SharedRandomEngine probe(77);
    std::vector<int> expected;
    for (int i = 0; i < 6; ++i)
    {
        if (static_cast<float>(probe() >> 8) / 16777216.0f > 0.5f)
            expected.push_back(i);
    }
    EXPECT_EQ(expected, LitIndices(both.garland.GetLamps()));

    GarlandFixture blinkOnly({{".Algorithms.Blink.Enabled", 1.0f},
                              {".Algorithms.RunningLights.Enabled", 1.0f},
                              {".AlgorithmLenth", 2.0f}});
    blinkOnly.garland.Step(1.0f, 0.0f);
    EXPECT_EQ("Default", blinkOnly.garland.GetCurrent()->GetName());
    blinkOnly.garland.Step(2.5f, 0.0f);
    EXPECT_EQ("Blink", blinkOnly.garland.GetCurrent()->GetName());
    blinkOnly.garland.Step(5.0f, 0.0f);
    EXPECT_EQ("RunningLights", blinkOnly.garland.GetCurrent()->GetName());
    blinkOnly.garland.Step(7.5f, 0.0f);
    EXPECT_EQ("Blink", blinkOnly.garland.GetCurrent()->GetName());
}
