// The base of the scenes' settings dialogs: its form, the default sound
// check boxes and the keys they write.
#include "Lumerant/TestSupport/LumerantTestApp.h"

#include <LMScreensaverSettingsDialog.h>
#include <Settings.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <QWidget>

namespace
{
class SettingsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_App = std::make_unique<LumerantTestApp>("scene-dialog");
        m_Window = std::make_unique<QWidget>();
        m_Window->resize(900, 600);
        Settings* settings = Settings::Instance();
        settings->SetSoundsVolumeInWallpaperMode(30);
        settings->SetSoundsVolumeInScreenSaverMode(50);
    }

    LMScreensaverSettingsDialog* OpenDialog(bool defaultSettings)
    {
        auto* dialog = new LMScreensaverSettingsDialog(m_Window.get(), "Dialog");
        dialog->SetShowDefaultSettings(defaultSettings);
        dialog->Show();
        return dialog;
    }

    QCheckBox* Box(const char* name) { return m_Window->findChild<QCheckBox*>(QString::fromLatin1(name)); }

    std::unique_ptr<LumerantTestApp> m_App;
    std::unique_ptr<QWidget> m_Window;
};
}

TEST_F(SettingsDialogTest, SoundBoxesShowAndWriteTheSceneKeys)
{
    Settings* settings = Settings::Instance();
    settings->SetBoolValue(QStringLiteral("Dialog_WallpaperSoundsMusic"), true);
    settings->SetBoolValue(QStringLiteral("Dialog_ScreensaverSoundsAmbient"), false);
    LMScreensaverSettingsDialog* dialog = OpenDialog(true);
    ASSERT_NE(nullptr, Box("swmMusic"));
    EXPECT_TRUE(Box("swmMusic")->isChecked());
    EXPECT_FALSE(Box("swmAmbient")->isChecked()) << "a missing wallpaper key reads false";
    EXPECT_TRUE(Box("ssmMusic")->isChecked()) << "a missing screen-saver key reads true";
    EXPECT_FALSE(Box("ssmAmbient")->isChecked());
    EXPECT_TRUE(dialog->uninstallButton->isHidden());

    Box("swmAmbient")->setChecked(true);
    EXPECT_TRUE(settings->GetBoolValue(QStringLiteral("Dialog_WallpaperSoundsAmbient"), false));
    Box("ssmMusic")->setChecked(false);
    EXPECT_FALSE(settings->GetBoolValue(QStringLiteral("Dialog_ScreensaverSoundsMusic"), true));

    // No volume in wallpaper mode: its boxes are off but keep their state.
    settings->SetSoundsVolumeInWallpaperMode(0);
    EXPECT_FALSE(Box("swmMusic")->isEnabled());
    EXPECT_FALSE(Box("swmAmbient")->isEnabled());
    EXPECT_TRUE(Box("swmMusic")->isChecked());
    EXPECT_TRUE(Box("ssmAmbient")->isEnabled());
}

TEST_F(SettingsDialogTest, ScenesWithSoundsOfTheirOwnShowNoDefaultBoxes)
{
    LMScreensaverSettingsDialog* dialog = OpenDialog(false);
    EXPECT_EQ(nullptr, Box("swmMusic"));
    EXPECT_TRUE(dialog->defaultSettings->children().isEmpty());
    int closes = 0;
    QObject::connect(dialog, &Overlay::clicked, [&] { ++closes; });
    dialog->closeButton->click();
    EXPECT_EQ(1, closes);
}

TEST_F(SettingsDialogTest, UninstallButtonReportsOnceAndCloses)
{
    auto* dialog = new LMScreensaverSettingsDialog(m_Window.get(), "Dialog");
    dialog->SetHideUninstall(false);
    dialog->Show();
    ASSERT_FALSE(dialog->uninstallButton->isHidden());
    int uninstalls = 0;
    int closes = 0;
    QObject::connect(dialog, &LMScreensaverSettingsDialog::UninstallButtonClicked, [&] { ++uninstalls; });
    QObject::connect(dialog, &Overlay::clicked, [&] { ++closes; });
    dialog->uninstallButton->click();
    EXPECT_EQ(1, uninstalls);
    EXPECT_EQ(1, closes);
    EXPECT_FALSE(dialog->uninstallButton->isEnabled());
    dialog->SetHideUninstall(true);
    EXPECT_TRUE(dialog->uninstallButton->isHidden());
}

TEST_F(SettingsDialogTest, ABoolSettingGoesUnderTheProductKeyAlone)
{
    class SceneDialog : public LMScreensaverSettingsDialog
    {
    public:
        using LMScreensaverSettingsDialog::LMScreensaverSettingsDialog;
        using LMScreensaverSettingsDialog::WriteBoolSetting;
    };
    const QStringList before = QSettings().allKeys();
    auto* dialog = new SceneDialog(m_Window.get(), "LotavaneLite");
    dialog->WriteBoolSetting("Dragonflies", false);

    QStringList added = QSettings().allKeys();
    for (const QString& key : before)
        added.removeAll(key);
    EXPECT_EQ(QStringList{QStringLiteral("LotavaneLite_Dragonflies")}, added);
    EXPECT_FALSE(Settings::Instance()->GetBoolValue(QStringLiteral("LotavaneLite_Dragonflies"), true));
}
