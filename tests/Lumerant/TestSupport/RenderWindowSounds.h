#pragma once

#include <Settings.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

// For hosts whose scenes make their sounds only when asked: the render-window
// parameters hold "EnableSounds" = "True" after the base's own ones, with and
// without antialiasing. The host exposes its FillRenderWindowParams.
template <typename Host>
void ExpectRenderWindowsAlwaysEnableSounds(Host& host)
{
    for (bool antialiasing : {false, true})
    {
        SCOPED_TRACE(antialiasing);
        Settings::Instance()->SetAntialiasing(antialiasing);
        std::map<std::string, std::string> expected = {{"EnableSounds", "True"}};
        if (antialiasing)
            expected["FSAA"] = "4";
        std::map<std::string, std::string> params;
        host.FillRenderWindowParams(params);
        EXPECT_EQ(expected, params);
    }
}
