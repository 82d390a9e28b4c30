#include "Synth.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A run places a sound while one of its length still fits (one ending right at
// the end counts), from its first start on, at most count of them, and numbers them.
TEST(SynthTest, RepeatPlacesTheSoundsThatFit)
{
    const struct
    {
        double seconds;
        Synth::Run run;
        std::vector<double> starts;
    } cases[] = {
        {1.3, {0.3, 0.5, 0.5}, {0.0, 0.5, 1.0}},
        {1.3, {0.3, 0.5, 0.5, 2}, {0.0, 0.5}},
        {1.3, {0.3, 0.5, 0.5, 0, 0.2}, {0.2, 0.7}},
        {0.25, {0.3, 0.5, 0.5}, {}},
    };
    for (const auto& c : cases)
    {
        Synth synth(1u);
        std::vector<double> starts;
        synth.Repeat(c.seconds, c.run, [&](double at, int n) {
            EXPECT_EQ(n, static_cast<int>(starts.size()));
            starts.push_back(at);
        });
        ASSERT_EQ(starts.size(), c.starts.size()) << c.seconds << " s, first at " << c.run.first;
        for (size_t i = 0; i < starts.size(); ++i)
            EXPECT_DOUBLE_EQ(starts[i], c.starts[i]);
    }
}

// A step between two bounds is drawn from the synth after each sound, and stays
// in its bounds; a fixed step draws nothing, so the draws after the run are the
// same as without it.
TEST(SynthTest, RepeatDrawsAStepOnlyWhenItVaries)
{
    Synth drawn(7u);
    Synth expected(7u);
    std::vector<double> starts;
    drawn.Repeat(5.0, {0.1, 0.2, 0.4}, [&](double at, int) { starts.push_back(at); });
    ASSERT_GT(starts.size(), 10u);
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], expected.Uniform(0.2, 0.4), 1e-12) << "step " << i;

    Synth fixed(7u);
    int sounds = 0;
    fixed.Repeat(5.0, {0.1, 0.25, 0.25}, [&](double, int) { ++sounds; });
    EXPECT_EQ(sounds, 20);
    EXPECT_EQ(fixed.Uniform(), Synth(7u).Uniform());
}
}
