// The scene host base: its keys, the resource locations of a scene's
// content, the default sound settings it writes, and the settings it follows.
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/TestSceneWallpaper.h"

#include <Common/LMBaseApplication.h>
#include <HostTestTools.h>
#include <LMScreensaver.h>
#include <Settings.h>

#include <gtest/gtest.h>

#include <QSettings>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace
{
// The test host with its set-up steps open to the test.
class OpenHost : public TestSceneWallpaper
{
public:
    using TestSceneWallpaper::TestSceneWallpaper;
    using TestSceneWallpaper::CreateApplication;
    using TestSceneWallpaper::InitSoundVolumeController;
    using TestSceneWallpaper::ObserveSettings;
};

// A family scene that records the transition types it is given.
class FamilyScene : public LMBaseApplication
{
public:
    FamilyScene()
        : LMBaseApplication("en")
    {
    }
    bool createScene() override { return true; }
    void frameUpdate(bool, const Ogre::FrameEvent&) override {}
    void SetCameraTransitionType(int type) override
    {
        types.push_back(type);
        LMBaseApplication::SetCameraTransitionType(type);
    }
    std::vector<int> types;
};

class FamilyHost : public LMScreensaver
{
public:
    FamilyHost()
        : LMScreensaver("Family", "", {})
    {
    }
    FamilyScene* Scene() { return static_cast<FamilyScene*>(m_App); }
    bool CreateApplication() override
    {
        m_App = new FamilyScene();
        return LMScreensaver::CreateApplication();
    }
    using LMScreensaver::ObserveSettings;
};

class SceneHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_App = std::make_unique<LumerantTestApp>("scene-host");
        EnterTestWorkingFolder();
    }

    std::unique_ptr<LumerantTestApp> m_App;
};

std::vector<std::string> Names(const std::vector<ResourceLocation>& locations)
{
    std::vector<std::string> names;
    for (const ResourceLocation& location : locations)
        names.push_back(location.name + " " + location.type + (location.recursive ? " recursive" : ""));
    return names;
}
}

TEST_F(SceneHostTest, ProductKeyIsTheDisplayNameWithoutSpaces)
{
    OpenHost host("The Fobrique", "", {});
    EXPECT_EQ("The Fobrique", host.GetDisplayName());
    EXPECT_EQ("TheFobrique", host.GetProductKey());
    EXPECT_TRUE(host.UsesDefaultSoundSettings());
}

TEST_F(SceneHostTest, ContentBecomesTheSceneResourceLocations)
{
    std::filesystem::create_directories("Content/Folder");
    std::ofstream("Content/Archive.zip") << "PK";
    struct Case
    {
        const char* folder;
        bool created;
        std::vector<std::string> scene;
    };
    const Case cases[] = {
        {"", true, {}},
        {"Content/Archive.zip", true, {"Content/Archive.zip Zip"}},
        {"Content/Folder",
         true,
         {"Content/Folder FileSystem", "Content/Folder/Materials FileSystem", "Content/Folder/Textures FileSystem",
          "Content/Folder/Sounds FileSystem"}},
        {"Content/Missing", false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.folder);
        OpenHost host("Scene", c.folder, {});
        EXPECT_EQ(c.created, host.CreateApplication());
        EXPECT_EQ(std::vector<std::string>{"Resources/Base/Preload FileSystem"}, Names(host.App()->startupLocations));
        EXPECT_EQ(c.scene, Names(host.App()->resourceLocations));
        EXPECT_EQ("en", host.App()->language);
    }
}

TEST_F(SceneHostTest, RunWritesOnlyTheSoundDefaultsThatAreMissing)
{
    QSettings().setValue(QStringLiteral("Sounded_WallpaperSoundsMusic"), false);
    {
        // A missing content folder: Run fails after writing the defaults.
        OpenHost host("Sounded", "No such content", {});
        EXPECT_FALSE(host.Run());
    }
    QSettings settings;
    EXPECT_EQ(QStringLiteral("false"), settings.value(QStringLiteral("Sounded_WallpaperSoundsMusic")).toString());
    for (const char* key : {"Sounded_WallpaperSoundsAmbient", "Sounded_ScreensaverSoundsMusic",
                            "Sounded_ScreensaverSoundsAmbient"})
        EXPECT_EQ(QStringLiteral("true"), settings.value(QString::fromLatin1(key)).toString()) << key;

    OpenHost own("Own Sounds", "No such content", {});
    own.SetUseDefaultSoundSettings(false);
    EXPECT_FALSE(own.Run());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("OwnSounds_ScreensaverSoundsMusic")));
}

TEST_F(SceneHostTest, CameraTransitionReachesFamilyScenesAtOnceAndAntialiasingAsksForARestart)
{
    Settings* settings = Settings::Instance();
    settings->SetCameraTransitionType(2);
    {
        // One scene application at a time: the engine's singletons are per application.
        FamilyHost family;
        ASSERT_TRUE(family.CreateApplication());
        family.ObserveSettings();
        EXPECT_EQ(std::vector<int>{2}, family.Scene()->types) << "the stored value when the scene has loaded";
        settings->SetCameraTransitionType(1);
        EXPECT_EQ((std::vector<int>{2, 1}), family.Scene()->types);
        EXPECT_EQ(1, family.Scene()->GetCameraTransitionType());
    }

    // Other scenes ignore it.
    OpenHost plain("Plain", "", {});
    ASSERT_TRUE(plain.CreateApplication());
    plain.ObserveSettings();
    int restarts = 0;
    QObject::connect(&plain, &LMScreensaver::RestartRequired, [&] { ++restarts; });
    settings->SetCameraTransitionType(0);
    EXPECT_EQ(0, restarts);
    settings->SetAntialiasing(!settings->GetAntialiasing());
    EXPECT_EQ(1, restarts);
    settings->SetAntialiasing(!settings->GetAntialiasing());
    EXPECT_EQ(2, restarts);
}

TEST_F(SceneHostTest, SoundVolumesReachTheScene)
{
    Settings* settings = Settings::Instance();
    settings->SetSoundsVolumeInWallpaperMode(100);
    settings->SetBoolValue(QStringLiteral("Volumes_WallpaperSoundsMusic"), true);
    settings->SetBoolValue(QStringLiteral("Volumes_WallpaperSoundsAmbient"), false);
    OpenHost host("Volumes", "", {});
    ASSERT_TRUE(host.CreateApplication());
    host.InitSoundVolumeController();
    host.m_SoundVolume.UpdateVolumes(true);
    EXPECT_TRUE(host.App()->musicEnabled);
    EXPECT_FALSE(host.App()->soundsEnabled);
    settings->SetBoolValue(QStringLiteral("Volumes_WallpaperSoundsMusic"), false);
    host.m_SoundVolume.UpdateVolumes(true);
    EXPECT_FALSE(host.App()->musicEnabled);
    settings->SetSoundsVolumeInWallpaperMode(0);
}
