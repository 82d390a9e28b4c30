// The fireside's three products through the real controller on the kit:
// which scene, pack, style and keys each one takes, the style the full one
// follows, and its settings dialog.
#include "BrazielScene.h"

#include "Braziel/Braziel/BrazielLite.h"
#include "Braziel/Braziel/BrazielWallpaper.h"
#include "Lumerant/TestSupport/HostedContent.h"
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/MessageCapture.h"
#include "Lumerant/TestSupport/SceneTestKit.h"

#include <LMScreensaverSettingsDialog.h>
#include <LogCapture.h>
#include <Settings.h>
#include <Store.h>
#include <WallpaperFactory.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSettings>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{
// The host with its scene in reach.
class ProbeHost : public BrazielWallpaper
{
public:
    using BrazielWallpaper::BrazielWallpaper;
    using BrazielWallpaper::MakeApplication;
    Braziel* Scene() const { return dynamic_cast<Braziel*>(m_App); }
    // The settings key of a sound channel in wallpaper or screen-saver mode, as the controller follows it.
    std::string ChannelKey(const std::string& channel, bool screensaverMode) const
    {
        for (const SoundVolumeController::Channel& own : m_SoundVolume.m_channels)
        {
            if (own.name == channel)
                return m_SoundVolume.MakeSettingKey(channel, screensaverMode);
        }
        return "";
    }
};

const char* const kProbeClass = "BrazielProbeWallpaper";

QVariantHash OptionsOf(bool lite, bool emberlow)
{
    QVariantHash options;
    if (lite)
        options.insert(QStringLiteral("lite"), QStringLiteral("true"));
    if (emberlow)
        options.insert(QStringLiteral("emberlow"), QStringLiteral("true"));
    return options;
}

std::map<std::string, std::string> StdOptionsOf(bool lite, bool emberlow)
{
    std::map<std::string, std::string> options;
    if (lite)
        options["lite"] = "true";
    if (emberlow)
        options["emberlow"] = "true";
    return options;
}

class BrazielHostTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        WallpaperFactory::Register(kProbeClass, WallpaperFactory::OwnCreator<ProbeHost>());
        Settings::Instance()->SetSoundsVolumeInWallpaperMode(30);
        Settings::Instance()->SetSoundsVolumeInScreenSaverMode(50);
        HostedContent::AddInstalledProduct("LumerantWin.braziel", BrazielKitFolder());
    }

    void TearDown() override
    {
        SceneTest::TearDown();
        delete Store::Instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ProbeHost* StartProduct(bool lite, bool emberlow)
    {
        StartFirst(MakeProduct(35, QStringLiteral("Braziel"), kProbeClass, OptionsOf(lite, emberlow),
                               QStringLiteral("LumerantWin.braziel")));
        return dynamic_cast<ProbeHost*>(Controller()->GetScreensaver());
    }

    static bool Shows(Braziel* scene, const char* entity)
    {
        Ogre::SceneManager* manager = scene->sceneManager;
        return manager->hasEntity(entity) && manager->getEntity(entity)->getVisible();
    }
};
}

TEST_F(BrazielHostTest, EachProductTakesItsSceneKeysAndStyle)
{
    const struct
    {
        bool lite;
        bool emberlow;
        const char* productKey;
        bool liteScene;
        const char* pack;
        int style;
    } cases[] = {{false, false, "Braziel", false, "braziel_main.SSS", 2},
                 {true, false, "BrazielLite", true, "braziel_lite.SSS", 1},
                 {false, true, "Emberlow", false, "braziel_main.SSS", 0},
                 {true, true, "Emberlow", true, "braziel_lite.SSS", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.productKey + std::string(c.lite ? " lite" : ""));
        ProbeHost host("", StdOptionsOf(c.lite, c.emberlow));
        EXPECT_EQ(c.productKey, host.GetProductKey());
        EXPECT_EQ(std::string(c.productKey) + "_Style", host.GetStyleKey());
        EXPECT_FALSE(host.UsesDefaultSoundSettings());
        const std::unique_ptr<Braziel> scene(host.MakeApplication());
        EXPECT_EQ(c.liteScene, dynamic_cast<BrazielLite*>(scene.get()) != nullptr);
        EXPECT_EQ(c.pack, scene->GetMainPackName());
        EXPECT_EQ(c.style, scene->GetStyle());
    }
}

// The full product shows the surround its setting names (value + 1) and
// follows changes between frames; its dialog's combo box writes the value,
// and a pack loaded once is shown again without loading it twice.
TEST_F(BrazielHostTest, TheFullProductFollowsItsStyleSettingAndDialog)
{
    MessageCapture log;
    Settings::Instance()->SetInt("Braziel_Style", 2);
    ProbeHost* host = StartProduct(false, false);
    ASSERT_NE(nullptr, host);
    Braziel* scene = host->Scene();
    ASSERT_NE(nullptr, scene);
    ASSERT_TRUE(Spin([scene] { return scene->GetStyle() == 3 && Shows(scene, "Arc03"); }, 20s))
        << "style " << scene->GetStyle();
    EXPECT_FALSE(Shows(scene, "Arc_hearth"));
    EXPECT_TRUE(QSettings().contains(QStringLiteral("Braziel_WallpaperSoundsFire")));
    EXPECT_FALSE(QSettings().value(QStringLiteral("Braziel_WallpaperSoundsFire")).toBool());
    EXPECT_TRUE(QSettings().value(QStringLiteral("Braziel_ScreensaverSoundsCrackles")).toBool());

    QWidget window;
    window.resize(900, 600);
    LMScreensaverSettingsDialog* dialog = host->CreateSettingsDialog(&window);
    dialog->Show();
    auto* styles = window.findChild<QComboBox*>(QStringLiteral("brazielStyleCombo"));
    ASSERT_NE(nullptr, styles);
    EXPECT_FALSE(styles->isHidden());
    EXPECT_EQ(2, styles->currentIndex());
    styles->setCurrentIndex(0);
    EXPECT_EQ(0, Settings::Instance()->GetInt("Braziel_Style", -1));
    ASSERT_TRUE(Spin([scene] { return Shows(scene, "Arc01") && !Shows(scene, "Arc03"); }, 20s));
    styles->setCurrentIndex(2);
    EXPECT_EQ(2, Settings::Instance()->GetInt("Braziel_Style", -1));
    ASSERT_TRUE(Spin([scene] { return Shows(scene, "Arc03") && !Shows(scene, "Arc01"); }, 20s));
    const QStringList exceptions = MessageCapture::Containing({QStringLiteral("Exception")});
    EXPECT_TRUE(exceptions.isEmpty()) << exceptions.join(QLatin1Char('\n')).toStdString();
}

// A stored style the dialog does not offer shows the default style, with a
// log line naming the key; the surround follows the next change as before.
TEST_F(BrazielHostTest, AnUnknownStyleShowsTheDefaultOne)
{
    MessageCapture messages;
    LogCapture log(LogCapture::Source::HostRoute);
    Settings::Instance()->SetInt("Braziel_Style", 7);
    ProbeHost* host = StartProduct(false, false);
    ASSERT_NE(nullptr, host);
    Braziel* scene = host->Scene();
    ASSERT_NE(nullptr, scene);
    const auto showsRustic = [scene] {
        return scene->GetStyle() == 1 && Shows(scene, "Arc01") && Shows(scene, "Grid01") && Shows(scene, "Back01");
    };
    ASSERT_TRUE(Spin(showsRustic, 20s)) << "style " << scene->GetStyle();
    EXPECT_TRUE(log.Contains("Braziel_Style: the style 7 is unknown"));
    Settings::Instance()->SetInt("Braziel_Style", 2);
    ASSERT_TRUE(Spin([scene] { return Shows(scene, "Arc03") && !Shows(scene, "Arc01"); }, 20s));
    Settings::Instance()->SetInt("Braziel_Style", -1);
    ASSERT_TRUE(Spin(showsRustic, 20s)) << "style " << scene->GetStyle();
    EXPECT_EQ(-1, Settings::Instance()->GetInt("Braziel_Style", 0)) << "the stored value stays";
    const QStringList exceptions = MessageCapture::Containing({QStringLiteral("Exception")});
    EXPECT_TRUE(exceptions.isEmpty()) << exceptions.join(QLatin1Char('\n')).toStdString();
}

// Emberlow has no surround to choose: it writes no style key, and its dialog
// only reads it.
TEST_F(BrazielHostTest, EmberlowWritesNoStyle)
{
    ProbeHost* host = StartProduct(false, true);
    ASSERT_NE(nullptr, host);
    EXPECT_TRUE(QSettings().contains(QStringLiteral("Emberlow_WallpaperSoundsFire")));
    QWidget window;
    window.resize(900, 600);
    host->CreateSettingsDialog(&window)->Show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Emberlow_Style")));
}

// Emberlow keeps the main pack's own surround, also when its style key says otherwise.
TEST_F(BrazielHostTest, EmberlowIgnoresTheStyleSetting)
{
    Settings::Instance()->SetInt("Emberlow_Style", 2);
    ProbeHost* host = StartProduct(true, true);
    ASSERT_NE(nullptr, host);
    Braziel* scene = host->Scene();
    ASSERT_NE(nullptr, dynamic_cast<BrazielLite*>(scene));
    Settings::Instance()->SetInt("Emberlow_Style", 1);
    // A change of a followed key reaches the host with the settings' events.
    QCoreApplication::processEvents();
    EXPECT_EQ(0, scene->GetStyle());
    EXPECT_TRUE(Shows(scene, "Arc_hearth"));
    EXPECT_FALSE(scene->sceneManager->hasEntity("Arc02"));
    EXPECT_TRUE(QSettings().contains(QStringLiteral("Emberlow_WallpaperSoundsCrackles")));
    // The channels follow the keys the dialog writes.
    EXPECT_EQ("Emberlow_WallpaperSoundsFire", host->ChannelKey("Fire", false));
    EXPECT_EQ("Emberlow_ScreensaverSoundsFire", host->ChannelKey("Fire", true));
    EXPECT_EQ("Emberlow_WallpaperSoundsCrackles", host->ChannelKey("Crackles", false));
    EXPECT_EQ("Emberlow_ScreensaverSoundsCrackles", host->ChannelKey("Crackles", true));
}

namespace
{
class BrazielDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_App = std::make_unique<LumerantTestApp>("braziel-dialog");
        m_Window = std::make_unique<QWidget>();
        m_Window->resize(900, 600);
        Settings::Instance()->SetSoundsVolumeInWallpaperMode(30);
        Settings::Instance()->SetSoundsVolumeInScreenSaverMode(50);
    }

    LMScreensaverSettingsDialog* Open(const char* productClassOptions)
    {
        const bool lite = std::string(productClassOptions).find("lite") != std::string::npos;
        const bool emberlow = std::string(productClassOptions).find("emberlow") != std::string::npos;
        m_Host = std::make_unique<BrazielWallpaper>("", StdOptionsOf(lite, emberlow));
        LMScreensaverSettingsDialog* dialog = m_Host->CreateSettingsDialog(m_Window.get());
        dialog->SetShowDefaultSettings(m_Host->UsesDefaultSoundSettings());
        dialog->Show();
        return dialog;
    }

    template <typename Widget>
    Widget* Find(const char* name)
    {
        return m_Window->findChild<Widget*>(QString::fromLatin1(name));
    }

    std::unique_ptr<LumerantTestApp> m_App;
    std::unique_ptr<QWidget> m_Window;
    std::unique_ptr<BrazielWallpaper> m_Host;
};
}

TEST_F(BrazielDialogTest, TheFormShowsItsTextsAndTheStyleOnlyForTheFullProduct)
{
    const struct
    {
        const char* options;
        bool style;
    } cases[] = {{"", true}, {"lite", false}, {"emberlow", false}, {"lite emberlow", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.options);
        m_Window = std::make_unique<QWidget>();
        Open(c.options);
        ASSERT_NE(nullptr, Find<QComboBox>("brazielStyleCombo"));
        EXPECT_EQ(c.style, !Find<QComboBox>("brazielStyleCombo")->isHidden());
        EXPECT_EQ(c.style, !Find<QLabel>("brazielStyleLabel")->isHidden());
        EXPECT_EQ(nullptr, Find<QCheckBox>("swmMusic")) << "no default sound boxes";
    }
    const QComboBox* styles = Find<QComboBox>("brazielStyleCombo");
    ASSERT_EQ(3, styles->count());
    EXPECT_EQ("Rustic", styles->itemText(0));
    EXPECT_EQ("Traditional", styles->itemText(1));
    EXPECT_EQ("Victorian", styles->itemText(2));
    const std::pair<const char*, const char*> texts[] = {{"brazielStyleLabel", "Braziel style:"},
                                                         {"swmLabel", "Sounds in wallpaper mode:"},
                                                         {"ssmLabel", "Sounds in screen saver mode:"}};
    for (const auto& [name, text] : texts)
        EXPECT_EQ(text, Find<QLabel>(name)->text()) << name;
    for (const char* name : {"swmFire", "ssmFire"})
        EXPECT_EQ("Fire", Find<QCheckBox>(name)->text());
    for (const char* name : {"swmCrackles", "ssmCrackles"})
        EXPECT_EQ("Crackles", Find<QCheckBox>(name)->text());
}

TEST_F(BrazielDialogTest, TheSoundBoxesWriteTheProductsKeysAndRestWithoutVolume)
{
    Settings* settings = Settings::Instance();
    Open("emberlow");
    QCheckBox* wallpaperFire = Find<QCheckBox>("swmFire");
    QCheckBox* screensaverCrackles = Find<QCheckBox>("ssmCrackles");
    EXPECT_FALSE(wallpaperFire->isChecked()) << "wallpaper sounds start off";
    EXPECT_TRUE(screensaverCrackles->isChecked()) << "screen-saver sounds start on";
    wallpaperFire->setChecked(true);
    EXPECT_TRUE(settings->GetBoolValue(QStringLiteral("Emberlow_WallpaperSoundsFire"), false));
    screensaverCrackles->setChecked(false);
    EXPECT_FALSE(settings->GetBoolValue(QStringLiteral("Emberlow_ScreensaverSoundsCrackles"), true));

    settings->SetSoundsVolumeInWallpaperMode(0);
    EXPECT_FALSE(wallpaperFire->isEnabled());
    EXPECT_FALSE(Find<QCheckBox>("swmCrackles")->isEnabled());
    EXPECT_TRUE(wallpaperFire->isChecked()) << "a box at rest keeps its state";
    EXPECT_TRUE(screensaverCrackles->isEnabled());
    settings->SetSoundsVolumeInScreenSaverMode(0);
    EXPECT_FALSE(Find<QCheckBox>("ssmFire")->isEnabled());
}
