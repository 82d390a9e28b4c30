#pragma once

#include "Orbelline/Time/TimeSettings.h"

#include <gtest/gtest.h>

// Tests of what reads the globe's scene time: the clock stands where a test
// puts it, and the process-wide record is left as a new process finds it.
class SceneTimeTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Orbelline3D::GetTimeSettings() = Orbelline3D::CTimeSettings();
        Orbelline3D::GetTimeSettings().wallClock = WallClockSeams::CurrentSource();
    }

    static void StandClockAt(WallClockSeams::TimePoint at)
    {
        Orbelline3D::GetTimeSettings().wallClock = [at] { return at; };
    }
};
