// The underwater scene's settings panel, off screen: the species of each
// edition, the keys the controls show and write, and the panel the host makes.
#include "Finnavar/Finnavar/FinnavarSettingsDialog.h"
#include "Finnavar/Finnavar/FinnavarWallpaper.h"
#include "Lumerant/TestSupport/SettingsDialogTest.h"

#include <Settings.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace
{
const char* const kPrefix = "Finnavar_hullmire";

class FinnavarSettingsDialogTest : public SettingsDialogTest
{
protected:
    void Open(int edition)
    {
        auto* dialog = new FinnavarSettingsDialog(&m_Window, kPrefix);
        dialog->SetEditionIndex(edition);
        dialog->Show();
    }

    static std::string Key(const char* name) { return std::string(kPrefix) + name; }
    static QString QKey(const char* name) { return QString::fromStdString(Key(name)); }
};
}

TEST_F(FinnavarSettingsDialogTest, EachEditionNamesItsSpeciesAndTheLastHidesTheChoice)
{
    const struct
    {
        int edition;
        const char* first;
        const char* second;
        bool shown;
    } editions[] = {{0, "Sand Shark", "Blue Shark", true},
                    {1, "Great White Shark", "Bull Shark", true},
                    {2, "Tiger Shark", "Hammerhead Shark", true},
                    {3, "Bull Shark", "Bull Shark", false}};
    for (const auto& row : editions)
    {
        QWidget window;
        auto* dialog = new FinnavarSettingsDialog(&window, kPrefix);
        dialog->SetEditionIndex(row.edition);
        dialog->Show();
        auto* first = window.findChild<QRadioButton*>("finnavarTypeButton1");
        auto* second = window.findChild<QRadioButton*>("finnavarTypeButton2");
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, second);
        EXPECT_EQ(QString::fromUtf8(row.first), first->text()) << row.edition;
        EXPECT_EQ(QString::fromUtf8(row.second), second->text()) << row.edition;
        for (const char* name : {"typeLabel", "finnavarTypeButton1", "finnavarTypeButton2", "finnavarTypeButton3"})
            EXPECT_EQ(row.shown, !window.findChild<QWidget*>(name)->isHidden()) << row.edition << " " << name;
    }
}

TEST_F(FinnavarSettingsDialogTest, TheFormShowsItsLabelsAndTheStoredChoices)
{
    Settings::Instance()->SetInt(Key("_CameraInScreensaverMode"), 1);
    Settings::Instance()->SetBool(Key("_PilotFish"), false);
    // A stored first species still selects the first button when the edition hides it.
    Settings::Instance()->SetInt(Key("_SharkSelection"), 1);
    Open(3);
    const struct
    {
        const char* name;
        const char* text;
    } labels[] = {{"typeLabel", "Finnavar type:"},
                  {"wallpaperModeCameraLabel", "Camera in wallpaper mode:"},
                  {"screensaverModeCameraLabel", "Camera in screen saver mode:"},
                  {"viewOptionsLabel", "View options:"}};
    for (const auto& label : labels)
    {
        EXPECT_EQ(QString::fromUtf8(label.text), Find<QLabel>(label.name)->text()) << label.name;
        EXPECT_EQ(Qt::AlignRight | Qt::AlignVCenter, Find<QLabel>(label.name)->alignment()) << label.name;
    }
    EXPECT_TRUE(Find<QRadioButton>("finnavarTypeButton1")->isChecked());
    EXPECT_EQ(QStringLiteral("Change on every launch"), Find<QRadioButton>("finnavarTypeButton3")->text());
    for (const char* combo : {"wmCameraCombo", "smCameraCombo"})
    {
        ASSERT_EQ(2, Find<QComboBox>(combo)->count());
        EXPECT_EQ(QStringLiteral("Static"), Find<QComboBox>(combo)->itemText(0));
        EXPECT_EQ(QStringLiteral("Dynamic"), Find<QComboBox>(combo)->itemText(1));
    }
    EXPECT_EQ(0, Find<QComboBox>("wmCameraCombo")->currentIndex());
    EXPECT_EQ(1, Find<QComboBox>("smCameraCombo")->currentIndex());
    const struct
    {
        const char* name;
        const char* text;
        bool checked;
    } boxes[] = {{"seaweedsCheckBox", "Seaweeds", true},
                 {"fishSchoolsCheckBox", "Schools of fish", true},
                 {"pilotFishCheckBox", "Pilot fish", false},
                 {"remorasCheckBox", "Remoras", true}};
    for (const auto& box : boxes)
    {
        EXPECT_EQ(QString::fromUtf8(box.text), Find<QCheckBox>(box.name)->text());
        EXPECT_EQ(box.checked, Find<QCheckBox>(box.name)->isChecked()) << box.name;
    }
    auto* grid = Find<QGridLayout>("gridLayout");
    EXPECT_EQ(10, grid->horizontalSpacing());
    EXPECT_EQ(0, grid->verticalSpacing());
    EXPECT_EQ(1, grid->columnStretch(1));
    EXPECT_EQ(200, grid->columnMinimumWidth(0));
}

TEST_F(FinnavarSettingsDialogTest, EveryControlWritesItsKeyAtOnce)
{
    Open(2);
    EXPECT_EQ(std::vector<QVariant>{QVariant(1)}, ValuesWrittenTo(QKey("_CameraInWallpaperMode"), [this] {
                  Find<QComboBox>("wmCameraCombo")->setCurrentIndex(1);
              }));
    EXPECT_EQ(std::vector<QVariant>{QVariant(1)}, ValuesWrittenTo(QKey("_CameraInScreensaverMode"), [this] {
                  Find<QComboBox>("smCameraCombo")->setCurrentIndex(1);
              }));
    // Only the button selected writes: 2 for the second species, 0 to take turns.
    EXPECT_EQ(std::vector<QVariant>{QVariant(2)}, ValuesWrittenTo(QKey("_SharkSelection"), [this] {
                  Find<QRadioButton>("finnavarTypeButton2")->setChecked(true);
              }));
    EXPECT_EQ(std::vector<QVariant>{QVariant(0)}, ValuesWrittenTo(QKey("_SharkSelection"), [this] {
                  Find<QRadioButton>("finnavarTypeButton3")->setChecked(true);
              }));
    EXPECT_EQ(std::vector<QVariant>{QVariant(1)}, ValuesWrittenTo(QKey("_SharkSelection"), [this] {
                  Find<QRadioButton>("finnavarTypeButton1")->setChecked(true);
              }));
    const struct
    {
        const char* box;
        const char* key;
    } boxes[] = {{"seaweedsCheckBox", "_Seaweeds"},
                 {"fishSchoolsCheckBox", "_FishSchools"},
                 {"pilotFishCheckBox", "_PilotFish"},
                 {"remorasCheckBox", "_Remoras"}};
    for (const auto& box : boxes)
    {
        EXPECT_EQ(std::vector<QVariant>{QVariant(false)},
                  ValuesWrittenTo(QKey(box.key), [&] { Find<QCheckBox>(box.box)->setChecked(false); }))
            << box.key;
        EXPECT_FALSE(Settings::Instance()->GetBool(Key(box.key), true)) << box.key;
        EXPECT_EQ(std::vector<QVariant>{QVariant(true)},
                  ValuesWrittenTo(QKey(box.key), [&] { Find<QCheckBox>(box.box)->setChecked(true); }))
            << box.key;
    }
}

TEST_F(FinnavarSettingsDialogTest, TheHostMakesThePanelOfItsEdition)
{
    FinnavarWallpaper host({}, {{"scene", "1"}});
    std::unique_ptr<LMScreensaverSettingsDialog> made(host.CreateSettingsDialog(&m_Window));
    auto* dialog = dynamic_cast<FinnavarSettingsDialog*>(made.get());
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(1, dialog->GetEditionIndex());
    dialog->Show();
    EXPECT_EQ(QStringLiteral("Great White Shark"), Find<QRadioButton>("finnavarTypeButton1")->text());
}
