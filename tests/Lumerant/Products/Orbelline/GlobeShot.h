#pragma once

#include <ImageFiles.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// The harness at 480 x 270 on the globe's kit with its fonts.
inline SceneHarnessOptions KitGlobeOptions()
{
    SceneHarnessOptions options;
    options.width = 480;
    options.height = 270;
    options.AddContentFolder(TestPaths::BinDir() + "/Resources/OrbellineLite");
    options.folders.push_back(TestPaths::BinDir() + "/Resources/OrbellineLite/Fonts");
    return options;
}

// With ORBELLINE_SHOT_DIR set, the harness's frame as a picture in that folder.
inline void SaveGlobeShot(const SceneHarness& harness, const std::string& name)
{
    if (const char* folder = std::getenv("ORBELLINE_SHOT_DIR"))
    {
        RgbaImage image{static_cast<int>(harness.Width()), static_cast<int>(harness.Height()), harness.Pixels()};
        EXPECT_TRUE(WritePng(std::string(folder) + "/" + name, image));
    }
}
