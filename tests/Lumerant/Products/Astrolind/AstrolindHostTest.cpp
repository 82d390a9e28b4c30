// The stargazing scene through the real controller on its kit: what its
// settings do to the running scene, at start and while it runs.
#include "Astrolind/Astrolind/AstrolindWallpaper.h"
#include "AstrolindRun.h"
#include "Lumerant/TestSupport/HostedContent.h"
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/OpenSceneHost.h"
#include "Lumerant/TestSupport/SceneKits.h"
#include "Lumerant/TestSupport/SceneTestKit.h"

#include "Orbelline/Groups/OrbellineObjectsGroup.h"
#include "Orbelline/Lines/LineRenderable.h"
#include "Orbelline/StarrySky/Constellation.h"
#include "Orbelline/StarrySky/ConstellationImage.h"
#include "Orbelline/StarrySky/HorizonLine.h"
#include "Orbelline/StarrySky/LensFlaresSystem.h"
#include "Orbelline/StarrySky/StarrySkyGrid.h"
#include "Orbelline/StarrySky/StarrySkyOrbelline.h"
#include "Orbelline/StarrySky/Sun.h"

#include <OgreBASSSound.h>
#include <Settings.h>
#include <Store.h>
#include <TestRerun.h>
#include <WallpaperFactory.h>

#include <OgreEntity.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <mutex>
#include <string>

using namespace Orbelline3D;

namespace
{
// The host with its scene in reach.
class ProbeHost : public AstrolindWallpaper
{
public:
    using AstrolindWallpaper::AstrolindWallpaper;
    Astrolind* Running() const { return dynamic_cast<Astrolind*>(m_App); }
};

const char* const kProbeClass = "AstrolindProbeWallpaper";

class AstrolindHostTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        WallpaperFactory::Register(kProbeClass, WallpaperFactory::OwnCreator<ProbeHost>());
        HostedContent::AddInstalledProduct("LumerantWin.astrolind", SceneKits::FolderOf("AstrolindWallpaper"));
    }

    void TearDown() override
    {
        SceneTest::TearDown();
        delete Store::Instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Starts the scene and waits until the host applied the settings.
    Astrolind* Start()
    {
        StartFirst(MakeProduct(49, QStringLiteral("Astrolind"), kProbeClass, QVariantHash(),
                               QStringLiteral("LumerantWin.astrolind")));
        auto* host = dynamic_cast<ProbeHost*>(Controller()->GetScreensaver());
        Astrolind* scene = host ? host->Running() : nullptr;
        if (scene)
            SpinInFrame([scene] { return scene->sun && scene->skyGrid; }, 30s);
        return scene;
    }

    // Spins until the condition holds, looking at the scene under the host's
    // frame mutex, so between two of the render thread's frames.
    static bool SpinInFrame(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
    {
        ScreensaverBase* host = Controller()->GetScreensaver();
        return Spin(
            [host, &condition] {
                std::lock_guard<std::recursive_mutex> frame(host->m_FrameMutex);
                return condition();
            },
            timeout);
    }
};

// The captions of stars, constellations and planets laid out at the last update.
int PlacedCaptions(const CStarrySky& sky)
{
    int placed = 0;
    for (COrbellineObjectsGroup* group :
         {sky.GetStarCaptions(), sky.GetConstellationCaptions(), sky.GetSkyBodyCaptions()})
        if (group)
            for (const OrbellineObject& record : group->GetRecords())
                placed += record.placed ? 1 : 0;
    return placed;
}
}

// "_Zoom" 0, 50 and 100 give the zooms -1, 0 and 1, and the scene reads the
// same value from its "Scale" parameter.
TEST_F(AstrolindHostTest, TheZoomSettingReachesTheSceneAtStart)
{
    const struct
    {
        int setting;
        float zoom;
        const char* scale;
    } cases[] = {{0, -1.0f, "-1"}, {50, 0.0f, "0"}, {100, 1.0f, "1"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.setting);
        Settings::Instance()->SetInt("Astrolind_Zoom", c.setting);
        Astrolind* scene = Start();
        ASSERT_NE(nullptr, scene);
        EXPECT_EQ(c.scale, scene->options["Scale"]);
        ASSERT_TRUE(SpinInFrame([scene, &c] { return std::fabs(scene->zoom - c.zoom) < 1e-6f; }, 10s)) << scene->zoom;
        delete ScreensaverController::Instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Without map symbols no names, grid, artwork, boundaries or figures show
// and the planets shrink to their tuning minimum; the lens flares stay as
// they were. Map symbols on again bring the names back.
TEST_F(AstrolindHostTest, MapSymbolsOffHidesTheSymbolsButNotTheFlares)
{
    Settings::Instance()->SetBool("Astrolind_MapSymbols", false);
    Settings::Instance()->SetBool("Astrolind_HighTexturesQuality", false);
    Astrolind* scene = Start();
    ASSERT_NE(nullptr, scene);
    CStarrySky* sky = scene->starrySky;
    ASSERT_TRUE(SpinInFrame([sky] { return !sky->AreConstellationLinesVisible(); }, 10s));
    // The render thread steps the sky meanwhile: it is looked at between two frames.
    std::unique_lock<std::recursive_mutex> frame(Controller()->GetScreensaver()->m_FrameMutex);
    EXPECT_FALSE(scene->highResTextures) << "the stored texture choice holds from the start";
    EXPECT_FALSE(scene->skyGrid->IsVisible());
    EXPECT_FALSE(sky->AreBoundariesVisible());
    ASSERT_NE(nullptr, sky->GetConstellationLines());
    EXPECT_FALSE(sky->GetConstellationLines()->isVisible());
    for (const auto& [name, constellation] : sky->GetConstellations())
    {
        if (const Ogre::Entity* artwork = constellation->GetImage().GetEntity())
        {
            EXPECT_FALSE(artwork->getVisible()) << name;
        }
    }
    ASSERT_NE(nullptr, sky->GetConstellationStarsEntity());
    EXPECT_FALSE(sky->GetConstellationStarsEntity()->getVisible()) << "no figure, name or artwork wants them";
    EXPECT_FLOAT_EQ(0.35f, sky->GetSolarSystem().GetScaleAnimation().current.planets);
    EXPECT_FLOAT_EQ(0.5f, sky->GetSolarSystem().GetScaleAnimation().current.moon);
    EXPECT_TRUE(scene->sun->IsLensFlareEnabled());
    ASSERT_NE(nullptr, scene->sun->GetLensFlares());
    EXPECT_FLOAT_EQ(1.0f, scene->sun->GetLensFlares()->brightness);

    EXPECT_EQ(0, PlacedCaptions(*sky)) << "no star, constellation or planet name";
    frame.unlock();
    Settings::Instance()->SetBool("Astrolind_MapSymbols", true);
    EXPECT_TRUE(SpinInFrame([sky] { return PlacedCaptions(*sky) > 0; }, 10s)) << "the names come back";
}

// Changes while the scene runs: the figure set, the flares' brightness and the
// grid, off and on again (the horizon stays hidden).
TEST_F(AstrolindHostTest, ChangesReachTheRunningScene)
{
    Astrolind* scene = Start();
    ASSERT_NE(nullptr, scene);
    CStarrySky* sky = scene->starrySky;
    ASSERT_TRUE(SpinInFrame([sky] { return sky->GetConstellationsMode() == 2; }, 10s)) << "type 0 draws set B";
    Settings::Instance()->SetInt("Astrolind_ConFiguresType", 7);
    EXPECT_TRUE(SpinInFrame([sky] { return sky->GetConstellationsMode() == 1; }, 10s));
    Settings::Instance()->SetInt("Astrolind_ConFiguresType", 0);
    EXPECT_TRUE(SpinInFrame([sky] { return sky->GetConstellationsMode() == 2; }, 10s));

    CLensFlaresSystem* flares = scene->sun->GetLensFlares();
    ASSERT_NE(nullptr, flares);
    Settings::Instance()->SetInt("Astrolind_LensFlaresBrightness", 0);
    EXPECT_TRUE(SpinInFrame([flares] { return std::fabs(flares->brightness - 0.7f) < 1e-6f; }, 10s));
    Settings::Instance()->SetInt("Astrolind_LensFlaresBrightness", 100);
    EXPECT_TRUE(SpinInFrame([flares] { return std::fabs(flares->brightness - 1.3f) < 1e-6f; }, 10s));

    ASSERT_TRUE(scene->skyGrid->IsVisible()) << "the grid's default";
    Settings::Instance()->SetBool("Astrolind_EquatorialGrid", false);
    EXPECT_TRUE(SpinInFrame([scene] { return !scene->skyGrid->IsVisible(); }, 10s));
    Settings::Instance()->SetBool("Astrolind_EquatorialGrid", true);
    EXPECT_TRUE(SpinInFrame([scene] { return scene->skyGrid->IsVisible(); }, 10s));
    EXPECT_FALSE(scene->skyGrid->GetHorizon()->IsVisible()) << "the horizon never shows";
}

namespace
{
// The host on a scene the test loaded itself, its music recorded.
class MusicHost : public OpenSceneHost<AstrolindWallpaper>
{
public:
    using OpenSceneHost::OpenSceneHost;
    ~MusicHost() override { m_App = nullptr; }
    void Adopt(Astrolind* scene) { m_App = scene; }
};
}

// The host's music channel: on the desktop (the music's switch is off there
// unless stored) and at a screen-saver volume of 0 the music pauses; in
// screen-saver mode it plays the kit's music, louder for a higher volume.
// Recording needs a process whose audio library has not started yet.
TEST(AstrolindHostMusicTest, TheMusicPlaysAtTheScreenSaverVolume)
{
    if (TestRerun::InANewProcess())
        return;
    LumerantTestApp app("astrolind-music");
    AstrolindRun run = AstrolindRun::Recording();
    ASSERT_TRUE(run.loaded);
    Astrolind* scene = run.app;
    ASSERT_NE(nullptr, scene->music);
    MusicHost host("", {});
    host.Adopt(scene);
    host.InitSoundVolumeController();
    Settings::Instance()->SetSoundsVolumeInWallpaperMode(80);

    const struct
    {
        bool screensaverMode;
        int volume;
        bool playing;
    } cases[] = {{false, 80, false}, {true, 0, false}, {true, 40, true}, {true, 80, true}};
    float lastVolume = 0.0f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.screensaverMode ? "screen saver " : "desktop ") + std::to_string(c.volume));
        Settings::Instance()->SetSoundsVolumeInScreenSaverMode(c.volume);
        host.Volumes().m_screensaverMode = c.screensaverMode;
        host.Volumes().UpdateVolumes(true);
        EXPECT_EQ(c.playing, scene->music->IsPlaying());
        if (!c.playing)
            continue;
        EXPECT_GT(scene->music->GetVolume(), lastVolume);
        lastVolume = scene->music->GetVolume();
    }
    EXPECT_GT(run.RecordedKitMusic().gain, 0.05) << "the kit's music is heard";
}
