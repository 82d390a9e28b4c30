// The loading screen's pictures from the start-up resources, as the first
// frame of a test host shows them.
#include "HostTestSupport.h"
#include "Kelvane2/Engine/Scene/TextureFileWriter.h"

#include <LoadingScreen.h>
#include <TestPaths.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace
{
const Ogre::ColourValue kLoadingScreenLoadingColour(0.051f, 0.208f, 0.239f, 1.0f);
const Ogre::ColourValue kRed(1.0f, 0.0f, 0.0f, 1.0f);
const Ogre::ColourValue kGreen(0.0f, 1.0f, 0.0f, 1.0f);

// A solid picture; the engine's image codec tells the format by its content.
void WritePicture(const std::string& path, int width, int height, const Ogre::ColourValue& colour)
{
    const std::vector<uint8_t> bytes = TextureFileWriter::Bmp(
        uint32_t(width), uint32_t(height), uint8_t(colour.r * 255), uint8_t(colour.g * 255), uint8_t(colour.b * 255));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

struct PictureCase
{
    const char* name;
    bool logo;
    bool caption;
    // A "logo.jpg" that is no picture at all, before the good default logo.
    bool brokenLogo;
    Ogre::ColourValue centre;
};

void PrintTo(const PictureCase& pictureCase, std::ostream* out)
{
    *out << pictureCase.name;
}

class LoadingScreenTest : public ::testing::TestWithParam<PictureCase>
{
protected:
    void SetUp() override { EnterTestWorkingFolder(); }

    MemorySettings m_Settings;
};
}

TEST_P(LoadingScreenTest, PicturesFoundInTheStartupResourcesShowOnTheFirstFrame)
{
    const PictureCase& pictureCase = GetParam();
    TestSceneOptions options;
    options.waitForPermission = true;
    options.startupFolder = TestPaths::MakeTempDir("loading-pictures");
    if (pictureCase.logo)
        WritePicture(options.startupFolder + "/default_logo.jpg", 64, 32, kRed);
    if (pictureCase.caption)
        WritePicture(options.startupFolder + "/loading_logo_en.png", 64, 16, kGreen);
    if (pictureCase.brokenLogo)
        std::ofstream(options.startupFolder + "/logo.jpg") << "not a picture";

    std::unique_ptr<TestHost> host(new TestHost(&m_Settings, options));
    ASSERT_TRUE(host->Run());
    LoadingScreen* screen = host->App()->loadingScreenPtr;
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(pictureCase.logo, screen->logoRect != nullptr);
    EXPECT_EQ(pictureCase.caption, screen->captionRect != nullptr);

    ASSERT_TRUE(WaitFor([&]() { return host->App()->probe.frames > 0; }, 20s));
    EXPECT_TRUE(PixelNear(host->App()->probe.pixel, pictureCase.centre)) << std::hex << host->App()->probe.pixel;
    host->App()->allowLoad = true;
}

// Alone, either picture is centred; together the caption sits below the logo.
INSTANTIATE_TEST_SUITE_P(Pictures, LoadingScreenTest,
                         ::testing::Values(PictureCase{"None", false, false, false, kLoadingScreenLoadingColour},
                                           PictureCase{"LogoOnly", true, false, false, kRed},
                                           PictureCase{"CaptionOnly", false, true, false, kGreen},
                                           PictureCase{"Both", true, true, false, kRed},
                                           PictureCase{"BrokenLogoFallsBack", true, false, true, kRed}),
                         [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });
