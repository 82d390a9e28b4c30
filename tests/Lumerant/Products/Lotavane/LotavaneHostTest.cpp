// The pond's host: what each "scene" option makes of it (edition, pond, keys,
// options of the scene), an edition playing through the real controller, and
// its two settings dialogs.
#include "Lotavane/Lotavane/LotavaneWallpaper.h"
#include "Lumerant/TestSupport/HostedContent.h"
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/OpenSceneHost.h"
#include "Lumerant/TestSupport/SceneTestKit.h"

#include <LMScreensaverSettingsDialog.h>
#include <Settings.h>
#include <Store.h>
#include <TestPaths.h>
#include <WallpaperFactory.h>

#include <QCheckBox>
#include <QLabel>
#include <QSettings>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Started without its scene loaded, the pond has no sounds, only its switches.
class ProbeHost : public OpenSceneHost<LotavaneWallpaper>
{
public:
    using OpenSceneHost::OpenSceneHost;
    using LotavaneWallpaper::MakeApplication;
    Lotavane3D::CLotavane* Pond() const { return dynamic_cast<Lotavane3D::CLotavane*>(m_App); }
};

const char* const kProbeClass = "LotavaneProbeWallpaper";

class LotavaneHostTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        WallpaperFactory::Register(kProbeClass, WallpaperFactory::OwnCreator<ProbeHost>());
        HostedContent::AddInstalledProduct("LumerantWin.lotavane_brevaine", TestPaths::BinDir() + "/Resources/Lotavane");
    }

    void TearDown() override
    {
        SceneTest::TearDown();
        delete Store::Instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(LotavaneHostTest, SceneOptionChoosesTheEditionItsPondKeysAndScene)
{
    const struct
    {
        const char* scene; // null: no option
        const char* prefix;
        const char* pondNumber;
        const char* fishCount;
        bool lite;
    } cases[] = {{"1", "Lotavane_Brevaine", "2", "8", false}, {"3", "Lotavane_Dalquen", "6", "8", false},
                 {"0", "LotavaneLite", "1", "4", true},       {"5", "LotavaneLite", "1", "4", true},
                 {"-3", "LotavaneLite", "1", "4", true},      {"abc", "LotavaneLite", "1", "4", true},
                 {nullptr, "LotavaneLite", "1", "4", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scene ? c.scene : "none");
        std::map<std::string, std::string> options;
        if (c.scene)
            options["scene"] = c.scene;
        ProbeHost host("", options);
        EXPECT_EQ(host.GetProductKey(), c.prefix);
        EXPECT_FALSE(host.UsesDefaultSoundSettings());
        std::map<std::string, std::string> params;
        host.FillRenderWindowParams(params);
        EXPECT_EQ(params["PondNumber"], c.pondNumber);
        EXPECT_EQ(params["FishCount"], c.fishCount);
        EXPECT_EQ(params["EnableSounds"], "True");
        EXPECT_EQ(params["DisableFadeIn"], "True");
        const std::unique_ptr<Lotavane3D::CLotavane> pond(host.MakeApplication());
        EXPECT_EQ(pond->IsLite(), c.lite);
    }
    // The lite class name with an edition's option runs the edition.
    LotavaneLiteWallpaper lite("", {{"scene", "3"}});
    EXPECT_EQ(lite.Edition().pondNumber, 6);
    EXPECT_EQ(lite.Edition().dragonfliesKey, "Lotavane_Dalquen_Dragonflies");
}

// The stored sound switches of the edition's keys reach the pond's switches
// as the mode changes; unstored ones sound in screen-saver mode. (A channel
// silent from the start is never called: its sounds keep their volume 0.)
TEST_F(LotavaneHostTest, AnEditionsSoundKeysReachThePondsSoundSwitches)
{
    Settings* settings = Settings::Instance();
    settings->SetSoundsVolumeInWallpaperMode(30);
    settings->SetBool("Lotavane_Brevaine_WallpaperSoundsAmbient", false);
    settings->SetBool("Lotavane_Brevaine_WallpaperSoundsSplashes", true);
    settings->SetBool("Lotavane_Brevaine_WallpaperSoundsWaterDrops", false);
    ProbeHost host("", {{"scene", "1"}});
    host.Start();
    Lotavane3D::CLotavane* pond = host.Pond();
    ASSERT_NE(pond, nullptr);
    EXPECT_EQ(host.Channels(), (std::vector<std::string>{"Music", "Ambient", "Splashes", "WaterDrops"}));
    const struct
    {
        bool screensaverMode;
        bool ambient, splashes, drops;
    } cases[] = {{true, true, true, true}, {false, false, true, false}, {true, true, true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.screensaverMode ? "screen saver" : "wallpaper");
        host.Volumes().m_screensaverMode = c.screensaverMode;
        host.Volumes().UpdateVolumes(true);
        EXPECT_EQ(pond->m_dragonflySoundOn, c.ambient) << "the buzz follows the ambience";
        EXPECT_EQ(pond->m_splashesOn, c.splashes);
        EXPECT_EQ(pond->m_waterDropsOn, c.drops);
    }
    EXPECT_TRUE(pond->m_causticsOn) << "the editions always show their caustics";
}

// The editions show their water plants and shadows, and their dragonflies as
// their key says, following it at once.
TEST_F(LotavaneHostTest, AnEditionsDragonfliesFollowItsKey)
{
    Settings::Instance()->SetBool("Lotavane_Dalquen_Dragonflies", false);
    ProbeHost host("", {{"scene", "3"}});
    host.Start();
    Lotavane3D::CLotavane* pond = host.Pond();
    ASSERT_NE(pond, nullptr);
    EXPECT_FALSE(pond->m_dragonfliesOn);
    EXPECT_TRUE(pond->m_waterPlantsOn);
    EXPECT_TRUE(pond->m_shadowsOn);
    Settings::Instance()->SetBool("Lotavane_Dalquen_Dragonflies", true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pond->m_dragonfliesOn);
    Settings::Instance()->SetBool("LotavaneLite_Caustic", false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pond->m_causticsOn) << "another pond's key";
}

// The lite pond has no music channel, dragonflies, water plants or shadows,
// and follows its caustic setting at once.
TEST_F(LotavaneHostTest, TheLitePondHasNoMusicAndFollowsItsCausticKey)
{
    Settings::Instance()->SetBool("LotavaneLite_Caustic", false);
    ProbeHost host("", {});
    host.Start();
    Lotavane3D::CLotavane* pond = host.Pond();
    ASSERT_NE(pond, nullptr);
    EXPECT_EQ(host.Channels(), (std::vector<std::string>{"Ambient", "Splashes", "WaterDrops"}));
    EXPECT_FALSE(pond->m_causticsOn);
    EXPECT_FALSE(pond->m_dragonfliesOn);
    EXPECT_FALSE(pond->m_waterPlantsOn);
    EXPECT_FALSE(pond->m_shadowsOn);
    Settings::Instance()->SetBool("LotavaneLite_Caustic", true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pond->m_causticsOn);
}

TEST_F(LotavaneHostTest, AnEditionPlaysItsPondThroughTheController)
{
    QVariantHash options;
    options.insert(QStringLiteral("scene"), QStringLiteral("1"));
    StartFirst(MakeProduct(38, QStringLiteral("Lotavane"), kProbeClass, options,
                           QStringLiteral("LumerantWin.lotavane_brevaine")));
    auto* host = dynamic_cast<ProbeHost*>(Controller()->GetScreensaver());
    ASSERT_NE(host, nullptr);
    Lotavane3D::CLotavane* pond = host->Pond();
    ASSERT_NE(pond, nullptr);
    EXPECT_EQ(pond->PondIndex(), 2);
    EXPECT_TRUE(Spin([pond] { return pond->WaterInitialised(); }, 30s));
}

TEST_F(LotavaneHostTest, TheLitePondPlaysFromTheProgramsFolder)
{
    StartFirst(MakeProduct(42, QStringLiteral("Lotavane Lite"), kProbeClass));
    auto* host = dynamic_cast<ProbeHost*>(Controller()->GetScreensaver());
    ASSERT_NE(host, nullptr);
    Lotavane3D::CLotavane* pond = host->Pond();
    ASSERT_NE(pond, nullptr);
    EXPECT_TRUE(pond->IsLite());
    EXPECT_EQ(pond->PondIndex(), 1);
    EXPECT_TRUE(Spin([pond] { return pond->WaterInitialised(); }, 30s));
}
}

namespace
{
// The pond's two dialogs in a window of their own.
class LotavaneDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_App = std::make_unique<LumerantTestApp>("lotavane-dialog");
        m_Window = std::make_unique<QWidget>();
        m_Window->resize(900, 600);
        Settings::Instance()->SetSoundsVolumeInWallpaperMode(30);
        Settings::Instance()->SetSoundsVolumeInScreenSaverMode(50);
    }

    void Open(const char* scene)
    {
        m_Host = std::make_unique<LotavaneWallpaper>("", std::map<std::string, std::string>{{"scene", scene}});
        LMScreensaverSettingsDialog* dialog = m_Host->CreateSettingsDialog(m_Window.get());
        dialog->SetShowDefaultSettings(m_Host->UsesDefaultSoundSettings());
        dialog->Show();
    }

    template <typename Widget>
    Widget* Find(const char* name)
    {
        return m_Window->findChild<Widget*>(QString::fromLatin1(name));
    }

    std::unique_ptr<LumerantTestApp> m_App;
    std::unique_ptr<QWidget> m_Window;
    std::unique_ptr<LotavaneWallpaper> m_Host;
};

TEST_F(LotavaneDialogTest, EditionsDialogShowsItsBoxesAndWritesTheirKeys)
{
    Open("1");
    ASSERT_NE(Find<QCheckBox>("dragonfliesCheckbox"), nullptr);
    EXPECT_EQ(Find<QCheckBox>("dragonfliesCheckbox")->text(), "Dragonflies");
    EXPECT_EQ(Find<QCheckBox>("swmDrops")->text(), "Water Drops");
    EXPECT_EQ(Find<QLabel>("ssmLabel")->text(), "Sounds in screen saver mode:");
    // Defaults: wallpaper sounds off, screen-saver sounds and dragonflies on.
    EXPECT_FALSE(Find<QCheckBox>("swmMusic")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("ssmSplashes")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("dragonfliesCheckbox")->isChecked());

    const struct
    {
        const char* box;
        const char* key;
    } boxes[] = {{"swmMusic", "Lotavane_Brevaine_WallpaperSoundsMusic"},
                 {"ssmAmbient", "Lotavane_Brevaine_ScreensaverSoundsAmbient"},
                 {"swmDrops", "Lotavane_Brevaine_WallpaperSoundsWaterDrops"},
                 {"dragonfliesCheckbox", "Lotavane_Brevaine_Dragonflies"}};
    for (const auto& b : boxes)
    {
        QCheckBox* box = Find<QCheckBox>(b.box);
        const bool wanted = !box->isChecked();
        box->setChecked(wanted);
        EXPECT_EQ(QSettings().value(QString::fromLatin1(b.key)).toBool(), wanted) << b.box;
    }
    EXPECT_EQ(Find<QCheckBox>("causticCheckbox"), nullptr);
}

TEST_F(LotavaneDialogTest, LiteDialogHasTheCausticAndFollowsTheWallpaperVolume)
{
    Open("abc");
    ASSERT_NE(Find<QCheckBox>("causticCheckbox"), nullptr);
    EXPECT_EQ(Find<QCheckBox>("swmMusic"), nullptr);
    QCheckBox* caustic = Find<QCheckBox>("causticCheckbox");
    caustic->setChecked(false);
    EXPECT_FALSE(QSettings().value(QStringLiteral("LotavaneLite_Caustic")).toBool());

    EXPECT_TRUE(Find<QCheckBox>("swmAmbient")->isEnabled());
    Settings::Instance()->SetSoundsVolumeInWallpaperMode(0);
    for (const char* box : {"swmAmbient", "swmSplashes", "swmDrops"})
        EXPECT_FALSE(Find<QCheckBox>(box)->isEnabled()) << box;
    EXPECT_TRUE(Find<QCheckBox>("ssmDrops")->isEnabled());
}
}
