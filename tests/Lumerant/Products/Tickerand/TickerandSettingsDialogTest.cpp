// The Tickerand settings dialog, off screen: which switches it shows for the
// full and the reduced clock, how the modes' volumes enable them, and the
// keys it writes.
#include "Lumerant/TestSupport/SettingsDialogTest.h"
#include "Tickerand/Tickerand/TickerandSettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace
{
class TickerandSettingsDialogTest : public SettingsDialogTest
{
protected:
    void Open(const char* productKey)
    {
        auto* dialog = new TickerandSettingsDialog(&m_Window, productKey);
        dialog->Show();
    }
};
}

TEST_F(TickerandSettingsDialogTest, AFreshStoreShowsTheSoundsOnInScreenSaverModeOnly)
{
    Open("Tickerand");
    for (const char* name : {"ssmTicking", "ssmChimes"})
        EXPECT_TRUE(Find<QCheckBox>(name)->isChecked()) << name;
    for (const char* name : {"swmTicking", "swmChimes"})
        EXPECT_FALSE(Find<QCheckBox>(name)->isChecked()) << name;
    QComboBox* scheme = Find<QComboBox>("colorSchemeCombo");
    EXPECT_EQ((QStringList{QStringLiteral("Gold"), QStringLiteral("Silver")}),
              (QStringList{scheme->itemText(0), scheme->itemText(1)}));
    EXPECT_EQ(0, scheme->currentIndex());

    EXPECT_EQ(QStringList{QStringLiteral("Tickerand_ScreensaverSoundsChimes")},
              KeysWrittenBy([this] { Find<QCheckBox>("ssmChimes")->click(); }));
    EXPECT_FALSE(Settings::Instance()->GetBool("Tickerand_ScreensaverSoundsChimes", true));
    EXPECT_EQ(QStringList{QStringLiteral("Tickerand_WallpaperSoundsTicking")},
              KeysWrittenBy([this] { Find<QCheckBox>("swmTicking")->click(); }));
    EXPECT_TRUE(Settings::Instance()->GetBool("Tickerand_WallpaperSoundsTicking", false));
}

TEST_F(TickerandSettingsDialogTest, TheReducedClockShowsOnlyTheTickingSwitches)
{
    Open("TickerandLite");
    for (const char* name : {"colorSchemeLabel"})
        EXPECT_TRUE(Find<QLabel>(name)->isHidden()) << name;
    EXPECT_TRUE(Find<QComboBox>("colorSchemeCombo")->isHidden());
    for (const char* name : {"ssmChimes", "swmChimes"})
        EXPECT_TRUE(Find<QCheckBox>(name)->isHidden()) << name;
    for (const char* name : {"ssmTicking", "swmTicking"})
        EXPECT_FALSE(Find<QCheckBox>(name)->isHidden()) << name;
    EXPECT_EQ(QStringList{QStringLiteral("TickerandLite_ScreensaverSoundsTicking")},
              KeysWrittenBy([this] { Find<QCheckBox>("ssmTicking")->click(); }));
}

TEST_F(TickerandSettingsDialogTest, ASilentModeDisablesItsSwitchesWhichKeepTheirState)
{
    Settings::Instance()->SetBool("Tickerand_WallpaperSoundsChimes", true);
    Open("Tickerand");
    const QStringList written = KeysWrittenBy([] { Settings::Instance()->SetSoundsVolumeInWallpaperMode(0); });
    for (const char* name : {"swmTicking", "swmChimes"})
        EXPECT_FALSE(Find<QCheckBox>(name)->isEnabled()) << name;
    EXPECT_FALSE(Find<QCheckBox>("swmTicking")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("swmChimes")->isChecked());
    for (const char* name : {"ssmTicking", "ssmChimes"})
        EXPECT_TRUE(Find<QCheckBox>(name)->isEnabled()) << name;
    EXPECT_FALSE(written.contains(QStringLiteral("Tickerand_WallpaperSoundsChimes"))) << "showing writes nothing";

    Settings::Instance()->SetSoundsVolumeInWallpaperMode(20);
    EXPECT_TRUE(Find<QCheckBox>("swmChimes")->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>("swmChimes")->isChecked());
}

TEST_F(TickerandSettingsDialogTest, ChoosingTheCurrentSchemeAgainWritesNothing)
{
    Settings::Instance()->SetInt("Tickerand_ColorScheme", 1);
    Open("Tickerand");
    QComboBox* scheme = Find<QComboBox>("colorSchemeCombo");
    EXPECT_EQ(1, scheme->currentIndex());
    EXPECT_TRUE(KeysWrittenBy([scheme] { scheme->setCurrentIndex(1); }).isEmpty());
    EXPECT_EQ(QStringList{QStringLiteral("Tickerand_ColorScheme")},
              KeysWrittenBy([scheme] { scheme->setCurrentIndex(0); }));
    EXPECT_EQ(0, Settings::Instance()->GetInt("Tickerand_ColorScheme", 1));
}
