// The Pellucine settings dialog, off screen: the rule that keeps one face
// on, the controls that only matter with several faces, and the sound
// switches that follow the modes' volumes.
#include "Lumerant/TestSupport/SettingsDialogTest.h"
#include "Pellucine/Pellucine/PellucineSettingsDialog.h"

#include <Settings.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

namespace
{
const char* const kFaceBoxes[] = {"flipClockCheckbox", "tubeClockCheckbox", "scopeClockCheckbox",
                                  "oledClockCheckbox", "ledClockCheckbox",  "lcdClockCheckbox"};
const char* const kFaceKeys[] = {"Pellucine_FlipClock", "Pellucine_NixieClock", "Pellucine_ScopeClock",
                                 "Pellucine_OLEDClock", "Pellucine_LEDClock",   "Pellucine_LCDClock"};

class PellucineSettingsDialogTest : public SettingsDialogTest
{
protected:
    PellucineSettingsDialogTest() { m_Window.resize(900, 700); }

    // The dialog with the first count faces of the form's order on.
    void Open(int facesOn)
    {
        for (int index = 0; index < 6; ++index)
            Settings::Instance()->SetBool(kFaceKeys[index], index < facesOn);
        auto* dialog = new PellucineSettingsDialog(&m_Window, "Pellucine");
        dialog->Show();
    }

    int FacesOn()
    {
        int on = 0;
        for (const char* key : kFaceKeys)
            on += Settings::Instance()->GetBool(key, true) ? 1 : 0;
        return on;
    }
};
}

TEST_F(PellucineSettingsDialogTest, TheFormShowsTheStoredChoicesWithoutTheQualityRow)
{
    Settings::Instance()->SetInt("Pellucine_ShufflingPeriodNumber", 3);
    Settings::Instance()->SetBool("Pellucine_24HourTime", true);
    Open(6);
    EXPECT_EQ(m_Window.findChild<QCheckBox*>("graphicsQualityCheckbox"), nullptr);
    EXPECT_EQ(m_Window.findChild<QLabel*>("graphicsQualityLabel"), nullptr);
    EXPECT_EQ(Find<QLabel>("tiemFormatLabel")->text(), "Time format:");
    EXPECT_TRUE(Find<QCheckBox>("timeFormatCheckbox")->isChecked());
    QComboBox* period = Find<QComboBox>("switchIntervalCombo");
    EXPECT_EQ(period->count(), 10);
    EXPECT_EQ(period->currentIndex(), 3);
    EXPECT_EQ(period->itemText(9), "1 hour");
    period->setCurrentIndex(7);
    EXPECT_EQ(Settings::Instance()->GetInt("Pellucine_ShufflingPeriodNumber", 0), 7);
    Find<QCheckBox>("timeFormatCheckbox")->click();
    EXPECT_FALSE(Settings::Instance()->GetBool("Pellucine_24HourTime", true));
}

TEST_F(PellucineSettingsDialogTest, TheLastFaceOnCannotBeSwitchedOff)
{
    Open(5);
    Find<QCheckBox>("flipClockCheckbox")->click();
    EXPECT_EQ(FacesOn(), 4);
    for (const char* name : kFaceBoxes)
        EXPECT_TRUE(Find<QCheckBox>(name)->isEnabled()) << name;

    Find<QCheckBox>("tubeClockCheckbox")->click();
    Find<QCheckBox>("scopeClockCheckbox")->click();
    ASSERT_EQ(FacesOn(), 2);
    EXPECT_TRUE(Find<QComboBox>("switchIntervalCombo")->isEnabled());
    Find<QCheckBox>("oledClockCheckbox")->click();
    EXPECT_EQ(FacesOn(), 1);
    EXPECT_FALSE(Find<QCheckBox>("ledClockCheckbox")->isEnabled()) << "the last face on";
    EXPECT_TRUE(Find<QCheckBox>("flipClockCheckbox")->isEnabled()) << "a face off may come back";
    EXPECT_FALSE(Find<QComboBox>("switchIntervalCombo")->isEnabled());
    EXPECT_FALSE(Find<QCheckBox>("shuffleUnitsCheckbox")->isEnabled());
    Find<QCheckBox>("ledClockCheckbox")->click();
    EXPECT_EQ(FacesOn(), 1);
}

TEST_F(PellucineSettingsDialogTest, ASilentWallpaperModeDisablesItsTwoSwitchesAtOnce)
{
    Open(6);
    for (const char* name : {"swmMusic", "swmSounds", "ssmMusic", "ssmSounds"})
        EXPECT_TRUE(Find<QCheckBox>(name)->isEnabled()) << name;
    Settings::Instance()->SetSoundsVolumeInWallpaperMode(0);
    EXPECT_FALSE(Find<QCheckBox>("swmMusic")->isEnabled());
    EXPECT_FALSE(Find<QCheckBox>("swmSounds")->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>("ssmSounds")->isEnabled());
    Find<QCheckBox>("ssmSounds")->click();
    EXPECT_TRUE(Settings::Instance()->GetBool("Pellucine_ScreensaverSoundsSounds", false));
}
