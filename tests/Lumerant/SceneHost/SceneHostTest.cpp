// The scene host base: its keys, the resource locations of a scene's
// content, the default sound settings it writes, the settings it follows,
// and the changes it makes to the scene between two frames.
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/TestSceneWallpaper.h"

#include <Common/LMBaseApplication.h>
#include <HostTestTools.h>
#include <LogCapture.h>
#include <LMSceneHost.h>
#include <LMScreensaver.h>
#include <Settings.h>

#include <gtest/gtest.h>

#include <QSettings>

#include <OgreException.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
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
    using LMScreensaver::BetweenFrames;
    RenderContextGate& Engine() { return m_ContextGate; }
};

// Whether another thread finds the mutex free.
bool FreeForOthers(std::recursive_mutex& mutex)
{
    return std::async(std::launch::async, [&mutex] {
               const bool taken = mutex.try_lock();
               if (taken)
                   mutex.unlock();
               return taken;
           }).get();
}

// A test scene that notes on which thread, and whether with its host's frame
// locked, the sounds' volume came in.
class VolumeProbeApp : public TestApplication
{
public:
    VolumeProbeApp(const TestSceneOptions& options, std::recursive_mutex& frame)
        : TestApplication(options)
        , m_Frame(frame)
    {
    }
    void setSoundsVolume(float volume) override
    {
        const bool locked = !FreeForOthers(m_Frame);
        {
            std::lock_guard<std::mutex> lock(m_CallsMutex);
            m_Calls.emplace_back(std::this_thread::get_id(), locked);
        }
        TestApplication::setSoundsVolume(volume);
    }
    std::vector<std::pair<std::thread::id, bool>> Calls()
    {
        std::lock_guard<std::mutex> lock(m_CallsMutex);
        return m_Calls;
    }

private:
    std::recursive_mutex& m_Frame;
    std::mutex m_CallsMutex;
    std::vector<std::pair<std::thread::id, bool>> m_Calls;
};

class VolumeProbeHost : public TestSceneWallpaper
{
public:
    VolumeProbeHost()
        : TestSceneWallpaper("VolumeProbe", "", {})
    {
    }
    VolumeProbeApp* Scene() { return static_cast<VolumeProbeApp*>(m_App); }
    std::thread::id RenderThread() const { return m_RenderThread.get_id(); }

protected:
    bool CreateApplication() override
    {
        TestSceneOptions options;
        options.basePreload = false;
        m_App = new VolumeProbeApp(options, m_FrameMutex);
        return LMScreensaver::CreateApplication();
    }
};

// A scene whose destructions are counted.
class CountedScene : public FamilyScene
{
public:
    ~CountedScene() override { ++destroyed; }
    static int destroyed;
};
int CountedScene::destroyed = 0;

class SceneHost : public LMSceneHost<CountedScene>
{
public:
    using LMSceneHost::LMSceneHost;
    using LMSceneHost::CreateApplication;
    using LMSceneHost::FillRenderWindowParams;
    BaseApplication* App() const { return m_App; }
};

// A host of a scene that makes its sounds only when asked.
class SoundsHost : public TestSceneWallpaper
{
public:
    using TestSceneWallpaper::TestSceneWallpaper;
    void FillRenderWindowParams(std::map<std::string, std::string>& params) override
    {
        FillRenderWindowParamsWithSounds(params);
    }
};

template <class Host>
std::map<std::string, std::string> RenderWindowParams(Host& host)
{
    std::map<std::string, std::string> params;
    host.FillRenderWindowParams(params);
    return params;
}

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

// The settings change on the GUI thread; the render thread walks the scene's
// sounds every frame: the volume reaches them there, between two frames.
TEST_F(SceneHostTest, TheSoundsVolumeReachesTheSceneOnTheRenderThreadBetweenFrames)
{
    Settings* settings = Settings::Instance();
    settings->SetBoolValue(QStringLiteral("VolumeProbe_WallpaperSoundsAmbient"), true);
    settings->SetSoundsVolumeInWallpaperMode(50);
    auto host = std::make_unique<VolumeProbeHost>();
    ASSERT_TRUE(host->Run());
    ASSERT_TRUE(WaitFor([&] { return host->IsReady(); }, std::chrono::seconds(20)));

    settings->SetSoundsVolumeInWallpaperMode(80);
    ASSERT_TRUE(WaitFor([&] { return !host->Scene()->Calls().empty(); }, std::chrono::seconds(10)));
    for (const auto& [thread, locked] : host->Scene()->Calls())
    {
        EXPECT_EQ(host->RenderThread(), thread);
        EXPECT_TRUE(locked) << "the render thread could have been walking the scene's sounds";
    }
    host.reset();
    settings->SetSoundsVolumeInWallpaperMode(0);
}

TEST_F(SceneHostTest, LiteAndOtherSwitchesReadTrueTheEnginesWay)
{
    const struct
    {
        const char* value;
        bool lite;
    } cases[] = {
        {"true", true},   {"TRUE", true},   {"Yes", true}, {"1", true}, {"on", true},
        {"true-ish", true}, {"false", false}, {"0", false}, {"", false}, {"maybe", false},
    };
    for (const auto& c : cases)
    {
        OpenHost host("Scene", "", {{"lite", c.value}});
        EXPECT_EQ(c.lite, host.IsLite()) << "'" << c.value << "'";
    }
    OpenHost other("Scene", "", {{"emberlow", "yes"}});
    EXPECT_FALSE(other.IsLite()) << "no key";
    EXPECT_TRUE(other.IsOptionTrue("emberlow"));
}

TEST_F(SceneHostTest, RenderWindowSlotsAddTheirOptionToTheBaseParameters)
{
    Settings* settings = Settings::Instance();
    const bool stored = settings->GetAntialiasing();
    for (bool antialiasing : {false, true})
    {
        SCOPED_TRACE(antialiasing ? "antialiasing" : "no antialiasing");
        settings->SetAntialiasing(antialiasing);
        const auto expected = [antialiasing](std::map<std::string, std::string> own) {
            if (antialiasing)
                own["FSAA"] = "4";
            return own;
        };
        {
            SoundsHost host("Sounds", "", {});
            EXPECT_EQ(expected({{"EnableSounds", "True"}}), RenderWindowParams(host));
        }
        {
            SceneHost host("Walk", "", {});
            EXPECT_EQ(expected({{"EnableShadows", "true"}}), RenderWindowParams(host));
        }
        {
            SceneHost host("Cottage", "", {}, {}, SceneShadows::Off);
            EXPECT_EQ(expected({{"EnableShadows", "false"}}), RenderWindowParams(host));
        }
        {
            SceneHost host("Watermill", "", {}, {"Resources/Base/Materials/Watermill"}, SceneShadows::None);
            EXPECT_EQ(expected({}), RenderWindowParams(host));
        }
    }
    settings->SetAntialiasing(stored);
}

TEST_F(SceneHostTest, ASceneHostReplacesItsApplicationAndPutsItsFoldersFirst)
{
    std::filesystem::create_directories("Content/Walk");
    SceneHost host("Walk", "Content/Walk", {}, {"Resources/Base/Materials/Village", "Resources/Extra"});
    const std::vector<std::string> locations = {"Resources/Base/Materials/Village FileSystem",
                                                "Resources/Extra FileSystem",
                                                "Content/Walk FileSystem",
                                                "Content/Walk/Materials FileSystem",
                                                "Content/Walk/Textures FileSystem",
                                                "Content/Walk/Sounds FileSystem"};
    ASSERT_TRUE(host.CreateApplication());
    EXPECT_EQ(locations, Names(host.App()->resourceLocations));

    const int destroyed = CountedScene::destroyed;
    ASSERT_TRUE(host.CreateApplication());
    EXPECT_EQ(destroyed + 1, CountedScene::destroyed);
    ASSERT_NE(nullptr, dynamic_cast<CountedScene*>(host.App()));
    EXPECT_EQ(locations, Names(host.App()->resourceLocations)) << "a fresh application";
}

TEST_F(SceneHostTest, AChangeBetweenFramesHoldsFrameAndEngineAndOnlyLogsAnEngineError)
{
    FamilyHost host;
    struct Seen
    {
        bool ran = false;
        bool frameLocked = false;
        bool engineHeld = false;
    };
    const auto change = [&host](Seen& seen) {
        return [&host, &seen] {
            seen.ran = true;
            seen.frameLocked = !FreeForOthers(host.m_FrameMutex);
            seen.engineHeld = host.Engine().IsHeldByCaller();
        };
    };

    // The GUI thread: the render thread draws no frame meanwhile.
    Seen gui;
    host.BetweenFrames(change(gui));
    EXPECT_TRUE(gui.ran && gui.frameLocked && gui.engineHeld);
    EXPECT_TRUE(FreeForOthers(host.m_FrameMutex));
    EXPECT_FALSE(host.Engine().IsHeldByCaller());

    // A thread that holds the engine (the load thread) changes the scene at
    // once and keeps the engine.
    host.Engine().Enter();
    Seen load;
    host.BetweenFrames(change(load));
    EXPECT_TRUE(load.ran && load.engineHeld);
    EXPECT_FALSE(load.frameLocked);
    EXPECT_TRUE(host.Engine().IsHeldByCaller());
    host.Engine().Leave();

    LogCapture log;
    host.BetweenFrames([] { OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "No such mode.", "Test"); });
    EXPECT_EQ(1u, log.LinesStartingWith("Exception: ").size());
    EXPECT_TRUE(log.Contains("No such mode."));
    EXPECT_TRUE(FreeForOthers(host.m_FrameMutex)) << "the frame is let go after the error";
    EXPECT_FALSE(host.Engine().IsHeldByCaller());
}
