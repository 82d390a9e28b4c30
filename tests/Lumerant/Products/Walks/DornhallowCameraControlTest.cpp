// The snowy walk's camera order: ordinary group choices with the tenth
// animated group brought in after a tuned number of changes, never by chance.
#include "Walks/Dornhallow/DornhallowCameraControl.h"

#include <TuningControl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kCycled = DornhallowCameraControl::kCycledGroup;

// A control with one camera in each of animatedGroups animated groups and
// staticGroups static ones, tuned with the change bounds.
struct TunedControl
{
    TuningControl tuning;
    DornhallowCameraControl control;

    TunedControl(int animatedGroups, int staticGroups)
    {
        for (int g = 1; g <= animatedGroups; ++g)
            control.AddCamera(Camera(g, TCameraInfo::Normal));
        for (int g = 1; g <= staticGroups; ++g)
            control.AddCamera(Camera(g, TCameraInfo::Static));
        control.AddToTuning(&tuning);
    }

    static TCameraInfo Camera(int group, int kind)
    {
        TCameraInfo info;
        info.group = group;
        info.kind = kind;
        info.cycleTime = 5.0f;
        return info;
    }

    void Bounds(float minimum, float maximum)
    {
        tuning.SetParameter("CameraSelector.MinChangesTillCycled", minimum);
        tuning.SetParameter("CameraSelector.MaxChangesTillCycled", maximum);
    }

    const CCameraControl::GroupSelector& Animated() const { return control.GetGroupSelector(1); }

    bool IsCycled(const std::shared_ptr<CCameraControl::CameraGroup>& group) const
    {
        return static_cast<int>(Animated().m_Items.size()) > kCycled && group == Animated().m_Items[kCycled];
    }
};
}

TEST(DornhallowCameraControlTest, TheTenthGroupComesUpAfterTheTunedNumberOfOrdinaryChanges)
{
    const struct
    {
        const char* name;
        int animatedGroups;
        float minimum, maximum;
        // Ordinary changes between two showings of the cycled group; -1: it never comes.
        int fewest, most;
    } cases[] = {
        {"ten groups, the usual two to four", 10, 2.0f, 4.0f, 2, 4},
        {"ten groups, min = max = 0: every second change", 10, 0.0f, 0.0f, 0, 0},
        {"ten groups, min = max = 3", 10, 3.0f, 3.0f, 3, 3},
        {"nine groups: nothing to cycle to", 9, 0.0f, 0.0f, -1, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TunedControl tuned(c.animatedGroups, 2);
        tuned.Bounds(c.minimum, c.maximum);
        int ordinary = 0;
        int showings = 0;
        for (int change = 0; change < 400; ++change)
        {
            const std::shared_ptr<CCameraControl::CameraGroup> group = tuned.control.SelectCameraGroup();
            ASSERT_NE(nullptr, group);
            if (!tuned.IsCycled(group))
            {
                ++ordinary;
                continue;
            }
            // The first showing may follow fewer changes: the count was drawn before the bounds were tuned.
            if (showings++ > 0)
            {
                EXPECT_GE(ordinary, c.fewest);
                EXPECT_LE(ordinary, c.most);
            }
            ordinary = 0;
        }
        if (c.fewest < 0)
            EXPECT_EQ(0, showings);
        else
            EXPECT_GT(showings, 400 / (c.most + 2) - 2);
        if (c.animatedGroups > kCycled)
        {
            EXPECT_EQ(0, tuned.Animated().m_UseCounts[kCycled]) << "showing the cycled group uses none of its turns";
        }
    }
}

TEST(DornhallowCameraControlTest, OrdinaryChoicesNeverDrawTheCycledGroup)
{
    // With the cycled group put off as far as the bounds allow, every choice is an ordinary one.
    TunedControl tuned(10, 0);
    tuned.Bounds(100000.0f, 100000.0f);
    std::vector<int> shown(10, 0);
    for (int change = 0; change < 900; ++change)
    {
        const std::shared_ptr<CCameraControl::CameraGroup> group = tuned.control.SelectCameraGroup();
        for (int g = 0; g < 10; ++g)
            shown[g] += group == tuned.Animated().m_Items[g] ? 1 : 0;
    }
    EXPECT_EQ(0, shown[kCycled]);
    for (int g = 0; g < kCycled; ++g)
        EXPECT_EQ(100, shown[g]) << "group index " << g << ": least used first";
}

TEST(DornhallowCameraControlTest, TheBoundsAreWholeAndOrdered)
{
    const struct
    {
        float minimum, maximum;
        int expectedMinimum, expectedMaximum;
    } cases[] = {
        {-3.0f, 1.0f, 0, 1},
        {3.0f, 1.0f, 3, 3},
        {2.9f, 4.5f, 2, 4},
        {-3.0f, -5.0f, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.minimum) + " .. " + std::to_string(c.maximum));
        TunedControl tuned(10, 0);
        tuned.Bounds(c.minimum, c.maximum);
        EXPECT_EQ(c.expectedMinimum, tuned.control.GetMinChangesTillCycled());
        EXPECT_EQ(c.expectedMaximum, tuned.control.GetMaxChangesTillCycled());
        EXPECT_GE(tuned.control.GetChangesLeft(), c.expectedMinimum);
        EXPECT_LE(tuned.control.GetChangesLeft(), c.expectedMaximum);
    }
}

TEST(DornhallowCameraControlTest, TheInitialGroupIsTakenOnceAndOnlyWhenItExists)
{
    const struct
    {
        int group;
        // The index of the first ordinary choice, or -1 for a free one.
        int expected;
    } cases[] = {{3, 2}, {10, 9}, {0, -1}, {11, -1}, {-2, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.group);
        TunedControl tuned(10, 0);
        tuned.Bounds(1000.0f, 1000.0f);
        tuned.control.SetInitialCameraGroup(c.group);
        const std::shared_ptr<CCameraControl::CameraGroup> first = tuned.control.SelectCameraGroup();
        if (c.expected >= 0)
        {
            EXPECT_EQ(tuned.Animated().m_Items[c.expected], first);
            EXPECT_EQ(0, tuned.Animated().m_UseCounts[c.expected]) << "taken without a draw";
        }
        else
        {
            // A free, counted draw: never the cycled group.
            EXPECT_NE(tuned.Animated().m_Items[kCycled], first);
            int counted = 0;
            for (int uses : tuned.Animated().m_UseCounts)
                counted += uses;
            EXPECT_EQ(1, counted);
        }
        // Only once: the next choice is a counted draw again.
        tuned.control.SelectCameraGroup();
        int counted = 0;
        for (int uses : tuned.Animated().m_UseCounts)
            counted += uses;
        EXPECT_EQ(c.expected >= 0 ? 1 : 2, counted);
    }
}
