// The scene's frame: how a frame's time is cut into the sharks' steps, and
// that only the first display window of a frame moves the scene.
#include "FinnavarScene.h"

#include "Finnavar/Units/FrameSteps.h"

namespace
{
struct Step
{
    float step;
    float total;
    bool last;
};

std::vector<Step> StepsOf(float dt)
{
    std::vector<Step> steps;
    Finnavar3D::SplitFrameIntoSteps(dt, [&steps](float step, float total, bool last) {
        steps.push_back({step, total, last});
    });
    return steps;
}

class FinnavarFrameTest : public FinnavarSceneTest
{
};
}

TEST(FrameStepsTest, AFrameIsCutIntoHundredthsWithTheRestInItsLastStep)
{
    const struct
    {
        float dt;
        std::vector<Step> steps;
    } cases[] = {
        {0.045f, {{0.01f, 0.0f, false}, {0.01f, 0.0f, false}, {0.01f, 0.0f, false}, {0.015f, 0.045f, true}}},
        {0.015f, {{0.015f, 0.015f, true}}},
        // At most a hundredth: one step, the frame's own.
        {0.01f, {{0.01f, 0.01f, true}}},
        {0.004f, {{0.004f, 0.004f, true}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dt);
        const std::vector<Step> steps = StepsOf(c.dt);
        ASSERT_EQ(steps.size(), c.steps.size());
        for (size_t i = 0; i < steps.size(); ++i)
        {
            EXPECT_NEAR(steps[i].step, c.steps[i].step, 1e-6f) << i;
            EXPECT_NEAR(steps[i].total, c.steps[i].total, 1e-6f) << i;
            EXPECT_EQ(steps[i].last, c.steps[i].last) << i;
        }
    }
}

TEST(FrameStepsTest, ALongFrameCountsJustUnderATenthAndOnlyItsLastStepCarriesTheTotal)
{
    const std::vector<Step> steps = StepsOf(0.5f);
    ASSERT_FALSE(steps.empty());
    float sum = 0.0f;
    for (size_t i = 0; i < steps.size(); ++i)
    {
        sum += steps[i].step;
        EXPECT_EQ(steps[i].last, i + 1 == steps.size());
        EXPECT_GE(steps[i].step, 0.0099f);
        EXPECT_LT(steps[i].step, 0.02f);
    }
    EXPECT_NEAR(sum, 0.099999994f, 1e-5f);
    EXPECT_NEAR(steps.back().total, sum, 1e-6f);
    EXPECT_LE(steps.back().total, 0.1f);
}

TEST_F(FinnavarFrameTest, TwoWindowsAdvanceTheSceneOnceAFrame)
{
    SceneHarnessOptions options;
    options.windows = 2;
    Start("", options);
    const float before = m_Scene->GetSceneTime();
    m_Harness->Frame(6);
    EXPECT_NEAR(m_Scene->GetSceneTime() - before, 6.0f * options.step, 1e-4f);

    // A frame of a further window alone moves nothing.
    const Ogre::Vector3 position = Sharks().front()->GetPosition();
    m_Scene->frameUpdate(false, Ogre::FrameEvent());
    EXPECT_EQ(Sharks().front()->GetPosition(), position);
}
