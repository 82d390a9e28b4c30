// The open sea's settings dialog, off screen: its form, the keys it shows
// and writes, and the sound switches each mode's volume enables.
#include "Lumerant/TestSupport/SettingsDialogTest.h"
#include "Marivelle/Marivelle/MarivelleSettingsDialog.h"

#include <Settings.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace
{
class MarivelleSettingsDialogTest : public SettingsDialogTest
{
protected:
    void Open()
    {
        auto* dialog = new MarivelleSettingsDialog(&m_Window, "Marivelle");
        dialog->Show();
    }

    static QStringList Items(const QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
};

const char* const kSwitches[] = {"swmMusic", "swmBubbles", "swmMarivelle", "ssmMusic", "ssmBubbles", "ssmMarivelle"};
}

TEST_F(MarivelleSettingsDialogTest, TheFormShowsItsLabelsItemsAndTheStoredChoices)
{
    Settings::Instance()->SetInt("Marivelle_CameraInScreensaverMode", 1);
    Settings::Instance()->SetInt("Marivelle_OceanFloorDetail", 2);
    Settings::Instance()->SetInt("Marivelle_MarivelleNumber", 7);
    Open();
    const struct
    {
        const char* name;
        const char* text;
    } labels[] = {{"wallpaperModeCameraLabel", "Camera in wallpaper mode:"},
                  {"screensaverModeCameraLabel", "Camera in screen saver mode:"},
                  {"floorDetailLabel", "Ocean floor detail:"},
                  {"numMarivelleLabel", "Number of marivelle:"},
                  {"swmLabel", "Sounds in wallpaper mode:"},
                  {"swmLabel_2", "Sounds in screen saver mode:"},
                  {"volumLabel", "You can adjust the music and sounds volume in the app's Preferences."}};
    for (const auto& label : labels)
        EXPECT_EQ(QString::fromUtf8(label.text), Find<QLabel>(label.name)->text()) << label.name;
    EXPECT_TRUE(Find<QLabel>("volumLabel")->wordWrap());
    for (const char* name : kSwitches)
        EXPECT_FALSE(Find<QCheckBox>(name)->isChecked()) << name;
    EXPECT_EQ(QStringLiteral("Marivelle"), Find<QCheckBox>("ssmMarivelle")->text());

    const QStringList cameras = {QStringLiteral("Static"), QStringLiteral("Dynamic")};
    EXPECT_EQ(cameras, Items(Find<QComboBox>("wmCameraCombo")));
    EXPECT_EQ(cameras, Items(Find<QComboBox>("smCameraCombo")));
    EXPECT_EQ((QStringList{QStringLiteral("High"), QStringLiteral("Medium"), QStringLiteral("Low"), QStringLiteral("Off")}),
              Items(Find<QComboBox>("floorDetailsCombo")));
    EXPECT_EQ(0, Find<QComboBox>("wmCameraCombo")->currentIndex());
    EXPECT_EQ(1, Find<QComboBox>("smCameraCombo")->currentIndex());
    EXPECT_EQ(2, Find<QComboBox>("floorDetailsCombo")->currentIndex());

    QSlider* slider = Find<QSlider>("numMarivelleSlider");
    EXPECT_EQ(3, slider->minimum());
    EXPECT_EQ(18, slider->maximum());
    EXPECT_EQ(3, slider->pageStep());
    EXPECT_EQ(QSlider::TicksBelow, slider->tickPosition());
    EXPECT_EQ(7, slider->value()) << "the stored number";
}

TEST_F(MarivelleSettingsDialogTest, EachControlWritesItsOwnKey)
{
    Open();
    EXPECT_EQ(QStringList{QStringLiteral("Marivelle_OceanFloorDetail")},
              KeysWrittenBy([this] { Find<QComboBox>("floorDetailsCombo")->setCurrentIndex(3); }));
    EXPECT_EQ(3, Settings::Instance()->GetInt("Marivelle_OceanFloorDetail", 0));
    EXPECT_EQ(QStringList{QStringLiteral("Marivelle_CameraInWallpaperMode")},
              KeysWrittenBy([this] { Find<QComboBox>("wmCameraCombo")->setCurrentIndex(1); }));
    EXPECT_EQ(QStringList{QStringLiteral("Marivelle_CameraInScreensaverMode")},
              KeysWrittenBy([this] { Find<QComboBox>("smCameraCombo")->setCurrentIndex(1); }));
    EXPECT_EQ(QStringList{QStringLiteral("Marivelle_MarivelleNumber")},
              KeysWrittenBy([this] { Find<QSlider>("numMarivelleSlider")->setValue(9); }));
    EXPECT_EQ(9, Settings::Instance()->GetInt("Marivelle_MarivelleNumber", 0));

    const char* const keys[] = {"Marivelle_WallpaperSoundsMusic",   "Marivelle_WallpaperSoundsBubbles",
                                "Marivelle_WallpaperSoundsMarivelle", "Marivelle_ScreensaverSoundsMusic",
                                "Marivelle_ScreensaverSoundsBubbles", "Marivelle_ScreensaverSoundsMarivelle"};
    for (size_t i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(kSwitches[i]);
        EXPECT_EQ(QStringList{QString::fromLatin1(keys[i])},
                  KeysWrittenBy([this, i] { Find<QCheckBox>(kSwitches[i])->click(); }));
        EXPECT_TRUE(Settings::Instance()->GetBool(keys[i], false));
    }
}

TEST_F(MarivelleSettingsDialogTest, ASilentWallpaperModeDisablesItsThreeSwitches)
{
    Settings::Instance()->SetBool("Marivelle_WallpaperSoundsBubbles", true);
    Open();
    Settings::Instance()->SetSoundsVolumeInWallpaperMode(0);
    for (const char* name : {"swmMusic", "swmBubbles", "swmMarivelle"})
        EXPECT_FALSE(Find<QCheckBox>(name)->isEnabled()) << name;
    for (const char* name : {"ssmMusic", "ssmBubbles", "ssmMarivelle"})
        EXPECT_TRUE(Find<QCheckBox>(name)->isEnabled()) << name;
    EXPECT_TRUE(Find<QCheckBox>("swmBubbles")->isChecked()) << "keeps its state";
    Settings::Instance()->SetSoundsVolumeInWallpaperMode(20);
    EXPECT_TRUE(Find<QCheckBox>("swmMusic")->isEnabled());
}
