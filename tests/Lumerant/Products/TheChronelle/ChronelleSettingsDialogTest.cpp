// The Chronelle settings dialog, off screen: the view options and sound
// switches it shows for the full and the reduced watch, the keys it writes,
// and the photo dialog its button opens with the program's window look.
#include "Lumerant/TestSupport/SettingsDialogTest.h"
#include "TheChronelle/Photo/TheChronellePhotoSelectionDialog.h"
#include "TheChronelle/TheChronelle/ChronelleSettingsDialog.h"

#include <DialogWindowLook.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>

#include <vector>

namespace
{
class ChronelleSettingsDialogTest : public SettingsDialogTest
{
protected:
    void Open(const char* productKey)
    {
        auto* dialog = new ChronelleSettingsDialog(&m_Window, productKey);
        dialog->Show();
    }
};
}

TEST_F(ChronelleSettingsDialogTest, AFreshStoreShowsEverythingAndTheSoundsOnInScreenSaverModeOnly)
{
    Open("TheChronelle");
    for (const char* name : {"sprigCheckBox", "leavesCheckBox", "pendantCheckBox", "ssmAmbient", "ssmWater",
                             "ssmTicking", "ssmDrops"})
        EXPECT_TRUE(Find<QCheckBox>(name)->isChecked()) << name;
    for (const char* name : {"swmAmbient", "swmWater", "swmTicking", "swmDrops"})
        EXPECT_FALSE(Find<QCheckBox>(name)->isChecked()) << name;
    QComboBox* scheme = Find<QComboBox>("colorSchemeCombo");
    EXPECT_EQ((QStringList{QStringLiteral("Gold"), QStringLiteral("Silver")}),
              (QStringList{scheme->itemText(0), scheme->itemText(1)}));
    EXPECT_EQ(0, scheme->currentIndex());
}

TEST_F(ChronelleSettingsDialogTest, EachSwitchWritesItsOwnKey)
{
    Open("TheChronelle");
    const std::pair<const char*, const char*> switches[] = {
        {"sprigCheckBox", "TheChronelle_Sprig"},
        {"leavesCheckBox", "TheChronelle_Leaves"},
        {"pendantCheckBox", "TheChronelle_Pendant"},
        {"swmAmbient", "TheChronelle_WallpaperSoundsAmbient"},
        {"swmWater", "TheChronelle_WallpaperSoundsWater"},
        {"swmTicking", "TheChronelle_WallpaperSoundsTicking"},
        {"swmDrops", "TheChronelle_WallpaperSoundsDrops"},
        {"ssmAmbient", "TheChronelle_ScreensaverSoundsAmbient"},
        {"ssmWater", "TheChronelle_ScreensaverSoundsWater"},
        {"ssmTicking", "TheChronelle_ScreensaverSoundsTicking"},
        {"ssmDrops", "TheChronelle_ScreensaverSoundsDrops"},
    };
    for (const auto& [name, key] : switches)
    {
        QCheckBox* box = Find<QCheckBox>(name);
        const bool wasChecked = box->isChecked();
        EXPECT_EQ(QStringList{QString::fromLatin1(key)}, KeysWrittenBy([box] { box->click(); })) << name;
        EXPECT_EQ(!wasChecked, Settings::Instance()->GetBool(key, wasChecked)) << name;
    }
    QComboBox* scheme = Find<QComboBox>("colorSchemeCombo");
    EXPECT_EQ(QStringList{QStringLiteral("TheChronelle_ColorScheme")},
              KeysWrittenBy([scheme] { scheme->setCurrentIndex(1); }));
    EXPECT_EQ(1, Settings::Instance()->GetInt("TheChronelle_ColorScheme", 0));
}

TEST_F(ChronelleSettingsDialogTest, TheReducedWatchHidesPendantPhotoAndColourSchemeAndWritesItsOwnKeys)
{
    Open("TheChronelleLite");
    for (const char* name : {"pendantCheckBox", "photoLabel", "selectPhotoButton", "colorSchemeLabel",
                             "colorSchemeCombo"})
        EXPECT_TRUE(Find<QWidget>(name)->isHidden()) << name;
    for (const char* name : {"sprigCheckBox", "leavesCheckBox", "ssmDrops", "swmDrops"})
        EXPECT_FALSE(Find<QWidget>(name)->isHidden()) << name;
    EXPECT_EQ(QStringList{QStringLiteral("TheChronelleLite_Leaves")},
              KeysWrittenBy([this] { Find<QCheckBox>("leavesCheckBox")->click(); }));
}

TEST_F(ChronelleSettingsDialogTest, StoredOptionsShowAndASilentModeDisablesItsSwitches)
{
    Settings::Instance()->SetBool("TheChronelle_Pendant", false);
    Settings::Instance()->SetBool("TheChronelle_WallpaperSoundsDrops", true);
    Settings::Instance()->SetInt("TheChronelle_ColorScheme", 1);
    Open("TheChronelle");
    EXPECT_FALSE(Find<QCheckBox>("pendantCheckBox")->isChecked());
    EXPECT_EQ(1, Find<QComboBox>("colorSchemeCombo")->currentIndex());

    const QStringList written = KeysWrittenBy([] { Settings::Instance()->SetSoundsVolumeInWallpaperMode(0); });
    for (const char* name : {"swmAmbient", "swmWater", "swmTicking", "swmDrops"})
        EXPECT_FALSE(Find<QCheckBox>(name)->isEnabled()) << name;
    EXPECT_TRUE(Find<QCheckBox>("swmDrops")->isChecked());
    for (const char* name : {"ssmAmbient", "sprigCheckBox", "pendantCheckBox"})
        EXPECT_TRUE(Find<QCheckBox>(name)->isEnabled()) << name;
    EXPECT_FALSE(written.contains(QStringLiteral("TheChronelle_WallpaperSoundsDrops"))) << "showing writes nothing";
    EXPECT_FALSE(written.contains(QStringLiteral("TheChronelle_Pendant"))) << "showing writes nothing";
}

TEST_F(ChronelleSettingsDialogTest, SelectPhotoOpensTheModalPhotoDialogOverTheWindowWithTheProgramsLook)
{
    // The program's look, as it hands it in at start-up, is recorded here.
    std::vector<QDialog*> dressed;
    SetDialogWindowLook([&dressed](QDialog* dialog) { dressed.push_back(dialog); });
    struct LookReset
    {
        ~LookReset() { SetDialogWindowLook({}); }
    } lookReset;

    Open("TheChronelle");
    Find<QPushButton>("selectPhotoButton")->click();
    auto* photo = m_Window.findChild<TheChronellePhotoSelectionDialog*>();
    ASSERT_NE(nullptr, photo);
    EXPECT_EQ(&m_Window, photo->parentWidget());
    EXPECT_EQ(Qt::ApplicationModal, photo->windowModality());
    EXPECT_TRUE(photo->isVisible());
    EXPECT_EQ(std::vector<QDialog*>{photo}, dressed);
    photo->reject();
}
