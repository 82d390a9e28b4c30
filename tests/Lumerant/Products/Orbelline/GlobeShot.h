#pragma once

#include <ImageFiles.h>
#include <SceneHarness.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// With ORBELLINE_SHOT_DIR set, the harness's frame as a picture in that folder.
inline void SaveGlobeShot(const SceneHarness& harness, const std::string& name)
{
    if (const char* folder = std::getenv("ORBELLINE_SHOT_DIR"))
    {
        RgbaImage image{static_cast<int>(harness.Width()), static_cast<int>(harness.Height()), harness.Pixels()};
        EXPECT_TRUE(WritePng(std::string(folder) + "/" + name, image));
    }
}
