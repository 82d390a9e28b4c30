// The stargazing scene through the real controller on its kit: what its
// settings do to the running scene, at start and while it runs.
#include "Astrolind/Astrolind/AstrolindWallpaper.h"
#include "Lumerant/TestSupport/HostedContent.h"
#include "Lumerant/TestSupport/SceneKits.h"
#include "Lumerant/TestSupport/SceneTestKit.h"

#include "Orbelline/Lines/LineRenderable.h"
#include "Orbelline/StarrySky/Constellation.h"
#include "Orbelline/StarrySky/ConstellationImage.h"
#include "Orbelline/StarrySky/HorizonLine.h"
#include "Orbelline/StarrySky/LensFlaresSystem.h"
#include "Orbelline/StarrySky/StarrySkyGrid.h"
#include "Orbelline/StarrySky/StarrySkyOrbelline.h"
#include "Orbelline/StarrySky/Sun.h"

#include <Settings.h>
#include <Store.h>
#include <WallpaperFactory.h>

#include <OgreEntity.h>

#include <gtest/gtest.h>

#include <cmath>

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
            Spin([scene] { return scene->sun && scene->skyGrid; }, 30s);
        return scene;
    }
};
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
        ASSERT_TRUE(Spin([scene, &c] { return std::fabs(scene->zoom - c.zoom) < 1e-6f; }, 10s)) << scene->zoom;
        delete ScreensaverController::Instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Without map symbols no grid, artwork, boundaries or figures show and the
// planets shrink to their tuning minimum; the lens flares stay as they were.
TEST_F(AstrolindHostTest, MapSymbolsOffHidesTheSymbolsButNotTheFlares)
{
    Settings::Instance()->SetBool("Astrolind_MapSymbols", false);
    Settings::Instance()->SetBool("Astrolind_HighTexturesQuality", false);
    Astrolind* scene = Start();
    ASSERT_NE(nullptr, scene);
    CStarrySky* sky = scene->starrySky;
    ASSERT_TRUE(Spin([sky] { return !sky->AreConstellationLinesVisible(); }, 10s));
    EXPECT_FALSE(scene->highResTextures) << "the stored texture choice holds from the start";
    EXPECT_FALSE(scene->skyGrid->IsVisible());
    EXPECT_FALSE(sky->AreBoundariesVisible());
    ASSERT_NE(nullptr, sky->GetConstellationLines());
    EXPECT_FALSE(sky->GetConstellationLines()->isVisible());
    for (const auto& [name, constellation] : sky->GetConstellations())
        if (const Ogre::Entity* artwork = constellation->GetImage().GetEntity())
            EXPECT_FALSE(artwork->getVisible()) << name;
    ASSERT_NE(nullptr, sky->GetConstellationStarsEntity());
    EXPECT_FALSE(sky->GetConstellationStarsEntity()->getVisible()) << "no figure, name or artwork wants them";
    EXPECT_FLOAT_EQ(0.35f, sky->GetSolarSystem().GetScaleAnimation().current.planets);
    EXPECT_FLOAT_EQ(0.5f, sky->GetSolarSystem().GetScaleAnimation().current.moon);
    EXPECT_TRUE(scene->sun->IsLensFlareEnabled());
    ASSERT_NE(nullptr, scene->sun->GetLensFlares());
    EXPECT_FLOAT_EQ(1.0f, scene->sun->GetLensFlares()->brightness);
}

// Changes while the scene runs: the figure set and the flares' brightness.
TEST_F(AstrolindHostTest, ChangesReachTheRunningScene)
{
    Astrolind* scene = Start();
    ASSERT_NE(nullptr, scene);
    CStarrySky* sky = scene->starrySky;
    ASSERT_TRUE(Spin([sky] { return sky->GetConstellationsMode() == 2; }, 10s)) << "type 0 draws set B";
    Settings::Instance()->SetInt("Astrolind_ConFiguresType", 7);
    EXPECT_TRUE(Spin([sky] { return sky->GetConstellationsMode() == 1; }, 10s));
    Settings::Instance()->SetInt("Astrolind_ConFiguresType", 0);
    EXPECT_TRUE(Spin([sky] { return sky->GetConstellationsMode() == 2; }, 10s));

    CLensFlaresSystem* flares = scene->sun->GetLensFlares();
    ASSERT_NE(nullptr, flares);
    Settings::Instance()->SetInt("Astrolind_LensFlaresBrightness", 0);
    EXPECT_TRUE(Spin([flares] { return std::fabs(flares->brightness - 0.7f) < 1e-6f; }, 10s));
    Settings::Instance()->SetInt("Astrolind_LensFlaresBrightness", 100);
    EXPECT_TRUE(Spin([flares] { return std::fabs(flares->brightness - 1.3f) < 1e-6f; }, 10s));

    Settings::Instance()->SetBool("Astrolind_EquatorialGrid", true);
    EXPECT_TRUE(scene->skyGrid->IsVisible());
    EXPECT_FALSE(scene->skyGrid->GetHorizon()->IsVisible()) << "the horizon never shows";
}
