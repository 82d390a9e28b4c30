// The wallpaper factory: exact class names, and the hosts its creators make.
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/TestSceneWallpaper.h"

#include <HostTestTools.h>
#include <WallpaperFactory.h>

#include <gtest/gtest.h>

TEST(WallpaperFactory, ClassNamesAreExactAndCreatorsMakeTheirHosts)
{
    LumerantTestApp app("factory");
    EnterTestWorkingFolder();
    TestSceneWallpaper::Register();
    for (const char* name : {"testscenewallpaper", "TestScene", "Test Scene", "TestSceneWallpaper ", ""})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(WallpaperFactory::ClassMapEnd(), WallpaperFactory::FindClass(name));
    }
    const auto found = WallpaperFactory::FindClass(TestSceneWallpaper::kClassName);
    ASSERT_NE(WallpaperFactory::ClassMapEnd(), found);
    const std::unique_ptr<LMScreensaver> host = found->second("", {{"background", "1 0 0"}});
    ASSERT_NE(nullptr, host);
    EXPECT_EQ("Test Scene", host->GetDisplayName());
    EXPECT_EQ("TestScene", host->GetProductKey());
    EXPECT_EQ("1 0 0", host->GetOptions().at("background"));
    EXPECT_STREQ("LMScreensaver", host->metaObject()->className()) << "scene hosts answer as the host base";
    EXPECT_NE(nullptr, host->qt_metacast("Screensaver"));

    // A second registration of a name replaces its creator.
    WallpaperFactory::Register(TestSceneWallpaper::kClassName,
                               WallpaperFactory::NamedCreator<TestSceneWallpaper>("Other Scene"));
    EXPECT_EQ("OtherScene", WallpaperFactory::FindClass(TestSceneWallpaper::kClassName)->second("", {})->GetProductKey());
    TestSceneWallpaper::Register();
}
