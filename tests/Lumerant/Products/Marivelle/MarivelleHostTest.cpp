// The open sea's host with the program's settings store (a fresh one per
// test): the scene it makes from the settings, the options it passes, the
// camera of each mode, the floor detail and the three sound channels; and the
// host played by the real controller on its kit.
#include "Lumerant/TestSupport/HostedContent.h"
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/OpenSceneHost.h"
#include "Lumerant/TestSupport/SceneKits.h"
#include "Lumerant/TestSupport/SceneTestKit.h"
#include "Marivelle/Marivelle/CMarivelle.h"
#include "Marivelle/Marivelle/MarivelleWallpaper.h"

#include <Settings.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace
{
class OpenHost : public OpenSceneHost<MarivelleWallpaper>
{
public:
    OpenHost()
        : OpenSceneHost("Marivelle", "", {})
    {
    }

    using MarivelleWallpaper::OnScreensaverModeEntered;
    using MarivelleWallpaper::OnWallpaperModeEntered;
    using MarivelleWallpaper::Scene;

    void ForgetSettings() { m_Settings = nullptr; }
    void SetScreensaverMode(bool on) { m_ScreensaverMode = on; }

    std::map<std::string, std::string> Options()
    {
        std::map<std::string, std::string> options;
        FillRenderWindowParams(options);
        return options;
    }

    // The channel's callback at a volume.
    void SetChannel(const std::string& name, float volume)
    {
        for (SoundVolumeController::Channel& channel : Volumes().m_channels)
        {
            if (channel.name == name)
                channel.callback(volume);
        }
    }
};

class MarivelleHostTest : public ::testing::Test
{
protected:
    MarivelleHostTest()
        : m_App(::testing::UnitTest::GetInstance()->current_test_info()->name())
    {
    }

    static void SetInt(const std::string& key, int value)
    {
        Settings::Instance()->SetInt(key, value);
        QCoreApplication::processEvents();
    }

    LumerantTestApp m_App;
};
}

// One scene at a time: each host goes before the next is made.
TEST_F(MarivelleHostTest, TheSceneTakesTheClampedUnitCountAndTheFloorDetail)
{
    {
        OpenHost fresh;
        EXPECT_EQ("Marivelle", fresh.GetProductKey());
        EXPECT_FALSE(fresh.UsesDefaultSoundSettings());
        fresh.Start();
        ASSERT_NE(nullptr, fresh.Scene());
        EXPECT_EQ(18, fresh.Scene()->m_unitCount);
        EXPECT_EQ(0, fresh.Scene()->m_floorDetail.load());
        EXPECT_EQ((std::vector<std::string>{"Music", "Bubbles", "Marivelle"}), fresh.Channels());
    }

    struct Case
    {
        int stored;
        int used;
    };
    Settings::Instance()->SetInt("Marivelle_OceanFloorDetail", 2);
    for (const Case& c : {Case{7, 7}, Case{40, 18}, Case{1, 3}, Case{-5, 3}})
    {
        SCOPED_TRACE(c.stored);
        Settings::Instance()->SetInt("Marivelle_MarivelleNumber", c.stored);
        OpenHost host;
        host.Start();
        EXPECT_EQ(c.used, host.Scene()->m_unitCount);
        EXPECT_EQ(2, host.Scene()->m_floorDetail.load());
    }
}

TEST_F(MarivelleHostTest, TheWallpaperCameraKeyChoosesTheStartingCamera)
{
    struct Case
    {
        int stored; // -1: none
        bool provider;
        const char* useStatic;
    };
    for (const Case& c : {Case{1, true, "False"}, Case{0, true, "True"}, Case{-1, true, "True"}, Case{1, false, "False"}})
    {
        SCOPED_TRACE(testing::Message() << c.stored << (c.provider ? "" : " without a provider"));
        if (c.stored >= 0)
            Settings::Instance()->SetInt("Marivelle_CameraInWallpaperMode", c.stored);
        OpenHost host;
        if (!c.provider)
            host.ForgetSettings();
        const std::map<std::string, std::string> options = host.Options();
        EXPECT_EQ(c.useStatic, options.at("UseStaticCamera"));
        EXPECT_EQ("True", options.at("DisableFadeIn"));
        EXPECT_EQ("False", options.at("UseHalfTextures"));
        EXPECT_EQ("True", options.at("EnableSounds"));
    }
}

// An unloaded scene takes the switches as they come: the flag shows the camera asked for.
TEST_F(MarivelleHostTest, TheCameraFollowsTheKeyOfTheCurrentMode)
{
    OpenHost host;
    host.Start();
    CMarivelle* scene = host.Scene();
    ASSERT_TRUE(scene->m_useStaticCamera);

    SetInt("Marivelle_CameraInWallpaperMode", 1);
    EXPECT_FALSE(scene->m_useStaticCamera) << "dynamic";
    SetInt("Marivelle_CameraInWallpaperMode", 2);
    EXPECT_FALSE(scene->m_useStaticCamera) << "2 changes nothing";
    SetInt("Marivelle_CameraInScreensaverMode", 0);
    EXPECT_FALSE(scene->m_useStaticCamera) << "not the current mode's key";

    host.SetScreensaverMode(true);
    host.OnScreensaverModeEntered();
    EXPECT_TRUE(scene->m_useStaticCamera) << "the screen saver's key: static";
    SetInt("Marivelle_CameraInWallpaperMode", 1);
    EXPECT_TRUE(scene->m_useStaticCamera) << "re-reads the screen saver's key, which matches";

    host.SetScreensaverMode(false);
    host.OnWallpaperModeEntered();
    EXPECT_FALSE(scene->m_useStaticCamera);
}

TEST_F(MarivelleHostTest, AFloorChangeBeforeTheSceneIsReadyIsOnlyStored)
{
    OpenHost host;
    host.Start();
    SetInt("Marivelle_OceanFloorDetail", 3);
    EXPECT_EQ(3, host.Scene()->m_floorDetail.load());
    EXPECT_TRUE(host.Scene()->AreBoidsVisible()) << "createScene applies it";
}

TEST_F(MarivelleHostTest, AChannelAtSinglePrecisionEpsilonIsOff)
{
    OpenHost host;
    host.Start();
    CMarivelle* scene = host.Scene();
    struct Case
    {
        float volume;
        bool on;
    };
    for (const Case& c : {Case{1.1920929e-7f, false}, Case{0.0f, false}, Case{2.0e-7f, true}, Case{0.5f, true}})
    {
        SCOPED_TRACE(c.volume);
        host.SetChannel("Music", c.volume);
        host.SetChannel("Bubbles", c.volume);
        host.SetChannel("Marivelle", c.volume);
        EXPECT_EQ(c.on, scene->m_musicOn.load());
        EXPECT_EQ(c.on, scene->m_bubblesOn.load());
        EXPECT_EQ(c.on, scene->m_callSoundsOn.load());
    }
}

TEST_F(MarivelleHostTest, WithoutASceneTheChannelsAndKeysPassQuietly)
{
    OpenHost host;
    host.InitSoundVolumeController();
    host.SetChannel("Music", 0.0f);
    host.SettingsChanged("Marivelle_OceanFloorDetail");
    host.SettingsChanged("Marivelle_CameraInWallpaperMode");
    EXPECT_EQ(nullptr, host.Scene());
}

namespace
{
class MarivellePlayTest : public SceneTest
{
protected:
    void TearDown() override
    {
        SceneTest::TearDown();
        delete Store::Instance();
        // The store's network access goes at the next deferred deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
}

// The scene is made with the camera the wallpaper key names then; a key
// changed while it loads (when its frames do not run yet) is taken once it
// has loaded, behind the camera's fade.
TEST_F(MarivellePlayTest, ACameraKeyChangedWhileTheSceneLoadsIsTakenOnceItHasLoaded)
{
    Settings::Instance()->SetInt("Marivelle_CameraInWallpaperMode", 0);
    HostedContent::AddInstalledProduct("LumerantWin.marivelle", SceneKits::FolderOf("MarivelleWallpaper"));
    ASSERT_TRUE(Controller()->OnNextProductChanged(MakeProduct(61, QStringLiteral("Marivelle"), "MarivelleWallpaper",
                                                               QVariantHash(), QStringLiteral("LumerantWin.marivelle"))));
    Settings::Instance()->SetInt("Marivelle_CameraInWallpaperMode", 1);
    ASSERT_TRUE(Spin([] { return Controller()->GetState() == ScreensaverController::Playing; }, 60s));
    LMScreensaver* host = Controller()->GetScreensaver();
    ASSERT_NE(nullptr, host);
    const auto dynamicShown = [host] {
        std::lock_guard<std::recursive_mutex> frame(host->m_FrameMutex);
        auto* scene = dynamic_cast<CMarivelle*>(host->m_App);
        return scene && !scene->m_useStaticCamera && !scene->GetCameraControl().m_UseStaticCamera;
    };
    EXPECT_TRUE(Spin(dynamicShown, 30s));
}
