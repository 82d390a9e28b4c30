// The globe's two settings dialogs, off screen: their forms, what each
// edition offers, the values the controls show and write (and that opening
// writes none), the controls that follow their switches, and the temperature
// unit a user gets before choosing one.
#include "Lumerant/TestSupport/SettingsDialogTest.h"
#include "Orbelline/Settings/DefaultUseCelsius.h"
#include "Orbelline/Settings/OrbellineLiteSettingsDialog.h"
#include "Orbelline/Settings/OrbellineSettingsDialog.h"

#include <Settings.h>
#include <StartupWiring.h>
#include <TestRerun.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSlider>
#include <QStringList>
#include <QVariant>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
const char* const kEditionNames[] = {"Lite", "Ondrelle", "Marvessa", "Civitane", "Faunelle", "Florique"};

std::string Prefix(int edition)
{
    return std::string("Orbelline_") + kEditionNames[edition];
}

QString Key(int edition, const char* option)
{
    return QString::fromStdString(Prefix(edition) + "_" + option);
}

class OrbellineSettingsDialogTest : public SettingsDialogTest
{
protected:
    ~OrbellineSettingsDialogTest() override
    {
        SetTerritorySource(nullptr);
    }

    OrbellineSettingsDialog* Open(int edition)
    {
        auto* dialog = new OrbellineSettingsDialog(&m_Window, Prefix(edition));
        dialog->SetEdition(edition);
        dialog->Show();
        return dialog;
    }

    OrbellineLiteSettingsDialog* OpenLite()
    {
        auto* dialog = new OrbellineLiteSettingsDialog(&m_Window, Prefix(0));
        dialog->Show();
        return dialog;
    }

    // The values written to the key while action runs, as the key's type.
    template <class Value>
    static std::vector<Value> Written(const QString& key, const std::function<void()>& action)
    {
        std::vector<Value> values;
        for (const QVariant& value : ValuesWrittenTo(key, action))
            values.push_back(value.value<Value>());
        return values;
    }
};

struct NamedText
{
    const char* name;
    const char* text;
};

struct SliderRange
{
    const char* name;
    int minimum;
    int maximum;
};

void ExpectTexts(QWidget& window, const std::vector<NamedText>& labels, const std::vector<NamedText>& buttons)
{
    for (const NamedText& label : labels)
    {
        const auto* widget = window.findChild<QLabel*>(QString::fromLatin1(label.name));
        ASSERT_NE(nullptr, widget) << label.name;
        EXPECT_EQ(QString::fromUtf8(label.text), widget->text()) << label.name;
    }
    for (const NamedText& button : buttons)
    {
        const auto* widget = window.findChild<QAbstractButton*>(QString::fromLatin1(button.name));
        ASSERT_NE(nullptr, widget) << button.name;
        EXPECT_EQ(QString::fromUtf8(button.text), widget->text()) << button.name;
    }
}

void ExpectSliders(QWidget& window, const std::vector<SliderRange>& sliders)
{
    for (const SliderRange& range : sliders)
    {
        const auto* slider = window.findChild<QSlider*>(QString::fromLatin1(range.name));
        ASSERT_NE(nullptr, slider) << range.name;
        EXPECT_EQ(range.minimum, slider->minimum()) << range.name;
        EXPECT_EQ(range.maximum, slider->maximum()) << range.name;
        EXPECT_EQ(Qt::Horizontal, slider->orientation()) << range.name;
    }
}
}

TEST_F(OrbellineSettingsDialogTest, TheFullFormCarriesItsNamesAndTexts)
{
    SetTerritorySource([] { return QLocale::Germany; });
    OrbellineSettingsDialog* dialog = Open(2);
    EXPECT_EQ(QStringLiteral("Orbelline"), dialog->contentFrame->windowTitle());
    ExpectTexts(m_Window,
                {{"graphicsQualityLabel", "Graphics quality:"},
                 {"axisRotationLabel", "Rotation of Orbelline's axis:"},
                 {"zoomLabel", "Zoom:"},
                 {"zoomDescriptionLabel", "The zoom level changes automatically depending on whether there are "
                                          "interesting objects on the screen. Some of these objects are temporarily "
                                          "shown considerably enlarged."},
                 {"rotationSpeedLabel", "Rotation speed:"},
                 {"fontScaleLabel", "Font scale:"},
                 {"mapSelectionLabel", "Map selection:"},
                 {"viewOptionsLabel", "View options:"},
                 {"flaresBrightnessLabel", "Lens flares brightness:"},
                 {"swmLabel", "Sounds in wallpaper mode:"},
                 {"ssmLabel", "Sounds in screen saver mode:"}},
                {{"graphicsQualityCheckbox", "High quality graphics"},
                 {"textureResolutionCheckbox", "High-resolution textures"},
                 {"axisFreeButton", "Free"},
                 {"axisLockedButton", "Locked (North is always on top)"},
                 {"smartZoomCheckbox", "Smart zoom"},
                 {"lightingCheckbox", "Day and night"},
                 {"mapSymbolsCheckbox", "Map symbols"},
                 {"geoNamesCheckbox", "Geographic names"},
                 {"gridCheckbox", "Geographic grid"},
                 {"currentsCheckbox", "Currents"},
                 {"airplanesCheckbox", "Airplanes"},
                 {"shipsCheckbox", "Ships"},
                 {"cloudsCheckbox", "Clouds"},
                 {"weatherCheckbox", "Weather"},
                 {"celsiusButton", "Celsius"},
                 {"fahrenheitButton", "Fahrenheit"},
                 {"lensFlaresCheckbox", "Lens flares"},
                 {"swmMusic", "Music"},
                 {"ssmMusic", "Music"}});
    EXPECT_TRUE(Find<QLabel>("zoomDescriptionLabel")->wordWrap());
    ExpectSliders(m_Window, {{"zoomSlider", 0, 100},
                             {"rotationSpeedSlider", 150, 1200},
                             {"fontScaleSlider", 0, 100},
                             {"flaresBrightnessSlider", 0, 100}});
    // The names, grid and currents sit in their own panel; each pair of
    // radio buttons excludes only its own partner.
    for (const char* name : {"geoNamesCheckbox", "gridCheckbox", "currentsCheckbox"})
        EXPECT_EQ(Find<QWidget>("mapSymbols"), Find<QWidget>(name)->parentWidget()) << name;
    Find<QRadioButton>("fahrenheitButton")->click();
    Find<QRadioButton>("axisLockedButton")->click();
    EXPECT_TRUE(Find<QRadioButton>("fahrenheitButton")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("axisLockedButton")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>("axisFreeButton")->isChecked());
}

TEST_F(OrbellineSettingsDialogTest, TheLiteFormCarriesItsNamesAndTexts)
{
    OrbellineLiteSettingsDialog* dialog = OpenLite();
    EXPECT_EQ(QStringLiteral("Orbelline Lite"), dialog->contentFrame->windowTitle());
    ExpectTexts(m_Window, {{"viewOptionsLabel", "View options:"}, {"rotationSpeedLabel", "Rotation speed:"}},
                {{"highResTexturesCheckbox", "High-resolution textures"}, {"cloudsCheckBox", "Clouds"}});
    ExpectSliders(m_Window, {{"rotationSpeedSlider", 150, 1200}});
}

TEST_F(OrbellineSettingsDialogTest, EveryControlShowsWholeOnThePanelWithTheProgramsLook)
{
    // The panel takes its size from its content: nothing may be cut off.
    LoadStyleSheet();
    m_Window.resize(1100, 800);
    m_Window.show();
    const struct
    {
        std::function<LMScreensaverSettingsDialog*()> open;
        const char* picture;
    } dialogs[] = {{[this] { return Open(2); }, "settings.png"}, {[this] { return OpenLite(); }, "settings_lite.png"}};
    for (const auto& entry : dialogs)
    {
        SCOPED_TRACE(entry.picture);
        LMScreensaverSettingsDialog* dialog = entry.open();
        QCoreApplication::processEvents();
        // The panel is the overlay's content, right above its shade on the window.
        QWidget* panel = dialog->contentFrame;
        while (panel->parentWidget() && panel->parentWidget()->parentWidget() != &m_Window)
            panel = panel->parentWidget();
        EXPECT_TRUE(m_Window.rect().contains(QRect(panel->mapTo(&m_Window, QPoint(0, 0)), panel->size())));
        for (QWidget* control : dialog->contentFrame->findChildren<QWidget*>())
        {
            if (!control->isVisibleTo(panel) || control->objectName().isEmpty())
                continue;
            const QRect place(control->mapTo(panel, QPoint(0, 0)), control->size());
            EXPECT_TRUE(panel->rect().contains(place)) << control->objectName().toStdString();
            EXPECT_GE(control->width(), control->minimumSizeHint().width()) << control->objectName().toStdString();
        }
        if (const char* folder = std::getenv("ORBELLINE_SHOT_DIR"))
            EXPECT_TRUE(m_Window.grab().toImage().save(QString::fromLocal8Bit(folder) + "/" + entry.picture));
        delete dialog;
    }
}

TEST_F(OrbellineSettingsDialogTest, EachEditionOffersItsOwnControlsAndSecondMap)
{
    const struct
    {
        int edition;
        bool traffic;
        bool weather;
        const char* secondMap;
    } editions[] = {{1, false, true, "Political map"},
                    {2, true, true, "Political map"},
                    {3, false, false, "Language map"},
                    {4, false, false, "Vegetation map"},
                    {5, false, false, "Vegetation map"}};
    for (const auto& edition : editions)
    {
        SCOPED_TRACE(edition.edition);
        OrbellineSettingsDialog* dialog = Open(edition.edition);
        EXPECT_EQ(!edition.traffic, Find<QCheckBox>("airplanesCheckbox")->isHidden());
        EXPECT_EQ(!edition.traffic, Find<QCheckBox>("shipsCheckbox")->isHidden());
        EXPECT_EQ(!edition.weather, Find<QCheckBox>("weatherCheckbox")->isHidden());
        EXPECT_EQ(!edition.weather, Find<QWidget>("weatherOptions")->isHidden());
        const QComboBox* map = Find<QComboBox>("mapCombo");
        ASSERT_EQ(2, map->count());
        EXPECT_EQ(QStringLiteral("Physical map"), map->itemText(0));
        EXPECT_EQ(QString::fromLatin1(edition.secondMap), map->itemText(1));
        // An option the edition does not offer is not even read.
        QSettings store;
        EXPECT_EQ(edition.traffic, store.contains(Key(edition.edition, "ShowShips")));
        EXPECT_EQ(edition.weather, store.contains(Key(edition.edition, "UseCelsius")));
        delete dialog;
    }
}

TEST_F(OrbellineSettingsDialogTest, AFreshDialogShowsTheDefaultsAndOpeningWritesNothing)
{
    SetTerritorySource([] { return QLocale::Germany; });
    EXPECT_TRUE(KeysWrittenBy([this] { Open(2); }).isEmpty());
    for (QCheckBox* box : m_Window.findChildren<QCheckBox*>())
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_TRUE(Find<QRadioButton>("axisFreeButton")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("celsiusButton")->isChecked());
    // The zoom is read as the host reads it: a zoom nobody set is the full scale.
    EXPECT_EQ(100, Find<QSlider>("zoomSlider")->value());
    EXPECT_EQ(675, Find<QSlider>("rotationSpeedSlider")->value());
    EXPECT_EQ(50, Find<QSlider>("fontScaleSlider")->value());
    EXPECT_EQ(50, Find<QSlider>("flaresBrightnessSlider")->value());
    EXPECT_EQ(0, Find<QComboBox>("mapCombo")->currentIndex());
    EXPECT_EQ(100, Settings::Instance()->GetFloat(Key(2, "Zoom").toStdString(), 0.0f)) << "the host's reading";
}

TEST_F(OrbellineSettingsDialogTest, AFreshLiteDialogShows675AndBothBoxesChecked)
{
    EXPECT_TRUE(KeysWrittenBy([this] { OpenLite(); }).isEmpty());
    EXPECT_EQ(675, Find<QSlider>("rotationSpeedSlider")->value());
    EXPECT_TRUE(Find<QCheckBox>("highResTexturesCheckbox")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("cloudsCheckBox")->isChecked());

    EXPECT_EQ(std::vector<bool>{false}, Written<bool>(Key(0, "HighTexturesQuality"), [this] {
                  Find<QCheckBox>("highResTexturesCheckbox")->click();
              }));
    EXPECT_EQ(std::vector<bool>{false},
              Written<bool>(Key(0, "ShowClouds"), [this] { Find<QCheckBox>("cloudsCheckBox")->click(); }));
    EXPECT_EQ(std::vector<float>{700 * 0.001f}, Written<float>(Key(0, "RotationSpeed"), [this] {
                  Find<QSlider>("rotationSpeedSlider")->setValue(700);
              }));
}

TEST_F(OrbellineSettingsDialogTest, EachControlWritesItsOptionAsTheHostReadsIt)
{
    Open(2);
    // The unit first: the weather switch below disables its buttons.
    EXPECT_EQ(std::vector<bool>{false},
              Written<bool>(Key(2, "UseCelsius"), [this] { Find<QRadioButton>("fahrenheitButton")->click(); }));
    EXPECT_EQ(std::vector<bool>{true},
              Written<bool>(Key(2, "UseCelsius"), [this] { Find<QRadioButton>("celsiusButton")->click(); }));
    const struct
    {
        const char* box;
        const char* option;
    } boxes[] = {{"graphicsQualityCheckbox", "HighQualityGraphics"},
                 {"textureResolutionCheckbox", "HighTexturesQuality"},
                 {"smartZoomCheckbox", "DynamicZoom"},
                 {"lightingCheckbox", "Lighting"},
                 {"geoNamesCheckbox", "GeoNames"},
                 {"gridCheckbox", "OrbellineGrid"},
                 {"currentsCheckbox", "ShowCurrents"},
                 {"mapSymbolsCheckbox", "MapSymbols"},
                 {"airplanesCheckbox", "ShowAirplanes"},
                 {"shipsCheckbox", "ShowShips"},
                 {"cloudsCheckbox", "ShowClouds"},
                 {"weatherCheckbox", "WeatherEnabled"},
                 {"lensFlaresCheckbox", "LensFlares"},
                 {"swmMusic", "WallpaperSoundsMusic"},
                 {"ssmMusic", "ScreensaverSoundsMusic"}};
    for (const auto& entry : boxes)
    {
        SCOPED_TRACE(entry.box);
        EXPECT_EQ(QStringList{Key(2, entry.option)}, KeysWrittenBy([&] { Find<QCheckBox>(entry.box)->click(); }));
        EXPECT_FALSE(Settings::Instance()->GetBool(Key(2, entry.option).toStdString(), true));
    }

    SettingsProvider* settings = Settings::Instance();
    const auto slide = [this](const char* name, int position) {
        return [this, name, position] { Find<QSlider>(name)->setValue(position); };
    };
    EXPECT_EQ(QStringList{Key(2, "Zoom")}, KeysWrittenBy(slide("zoomSlider", 30)));
    EXPECT_EQ(30, settings->GetInt(Key(2, "Zoom").toStdString(), 0));
    EXPECT_EQ(QStringList{Key(2, "FontScale")}, KeysWrittenBy(slide("fontScaleSlider", 80)));
    EXPECT_EQ(80.0f, settings->GetFloat(Key(2, "FontScale").toStdString(), 0.0f)) << "the host reads a float";
    EXPECT_EQ(std::vector<float>{100.0f}, Written<float>(Key(2, "LensFlaresBrightness"), slide("flaresBrightnessSlider", 100)));
    EXPECT_EQ(std::vector<int>{1}, Written<int>(Key(2, "Map"), [this] { Find<QComboBox>("mapCombo")->setCurrentIndex(1); }));

    // Dragging writes once for each position the slider passes.
    EXPECT_EQ((std::vector<float>{676 * 0.001f, 677 * 0.001f, 678 * 0.001f}), Written<float>(Key(2, "RotationSpeed"), [this] {
                  QSlider* slider = Find<QSlider>("rotationSpeedSlider");
                  for (int step = 0; step < 3; ++step)
                      slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
              }));
}

TEST_F(OrbellineSettingsDialogTest, CameraMode1ShowsFreeAndLockedWrites2)
{
    Settings::Instance()->SetInt(Key(1, "CameraMode").toStdString(), 1);
    Open(1);
    EXPECT_TRUE(Find<QRadioButton>("axisFreeButton")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>("axisLockedButton")->isChecked());
    // The button that loses its check writes nothing.
    EXPECT_EQ(std::vector<int>{2},
              Written<int>(Key(1, "CameraMode"), [this] { Find<QRadioButton>("axisLockedButton")->click(); }));
    EXPECT_EQ(std::vector<int>{0},
              Written<int>(Key(1, "CameraMode"), [this] { Find<QRadioButton>("axisFreeButton")->click(); }));
}

TEST_F(OrbellineSettingsDialogTest, EveryRotationPositionShowsAgainWhereItWasWritten)
{
    // The Lite dialog shows the stored speed again on each call of LoadValues.
    OrbellineLiteSettingsDialog* lite = OpenLite();
    QSlider* slider = Find<QSlider>("rotationSpeedSlider");
    const std::string key = Prefix(0) + "_RotationSpeed";
    std::vector<float> speeds;
    for (int position = 150; position <= 1200; ++position)
    {
        SCOPED_TRACE(position);
        slider->setValue(position);
        speeds.push_back(Settings::Instance()->GetFloat(key, 0.0f));
        // Away and back without writing.
        const QSignalBlocker quiet(slider);
        slider->setValue(position == 150 ? 1200 : 150);
        lite->LoadValues();
        EXPECT_EQ(position, slider->value());
    }
    delete lite;

    // The full dialog shows these speeds at their positions too: those that
    // a reading in doubles would show one position lower, and a sample.
    int fragile = 0;
    for (int position = 150; position <= 1200; ++position)
    {
        const float speed = speeds[position - 150];
        const bool inDoubles = static_cast<int>(static_cast<double>(speed) * 1000.0) == position;
        fragile += inDoubles ? 0 : 1;
        if (inDoubles && position % 25 != 0)
            continue;
        SCOPED_TRACE(position);
        Settings::Instance()->SetFloat(Key(1, "RotationSpeed").toStdString(), speed);
        OrbellineSettingsDialog* dialog = Open(1);
        EXPECT_EQ(position, Find<QSlider>("rotationSpeedSlider")->value());
        delete dialog;
    }
    EXPECT_LT(0, fragile) << "the sample holds the positions doubles get wrong";
}

TEST_F(OrbellineSettingsDialogTest, StoredValuesShowAtTheirPlaceAndOpeningChangesNone)
{
    Settings* settings = Settings::Instance();
    settings->SetFloat(Key(0, "RotationSpeed").toStdString(), 0.6789f);
    settings->SetFloat(Key(2, "RotationSpeed").toStdString(), 0.6789f);
    settings->SetFloat(Key(2, "LensFlaresBrightness").toStdString(), 33.9f);
    settings->SetInt(Key(2, "Zoom").toStdString(), 150);
    settings->SetInt(Key(2, "Map").toStdString(), 5);
    settings->SetInt(Key(4, "Map").toStdString(), -1);
    OrbellineSettingsDialog* dialog = nullptr;
    const QStringList written = KeysWrittenBy([this, &dialog] {
        delete OpenLite();
        dialog = Open(2);
    });
    EXPECT_TRUE(written.isEmpty()) << written.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(678, Find<QSlider>("rotationSpeedSlider")->value());
    EXPECT_EQ(33, Find<QSlider>("flaresBrightnessSlider")->value());
    EXPECT_EQ(100, Find<QSlider>("zoomSlider")->value()) << "the nearest end";
    EXPECT_EQ(1, Find<QComboBox>("mapCombo")->currentIndex());
    EXPECT_EQ(0.6789f, settings->GetFloat(Key(0, "RotationSpeed").toStdString(), 0.0f));
    EXPECT_EQ(0.6789f, settings->GetFloat(Key(2, "RotationSpeed").toStdString(), 0.0f));
    EXPECT_EQ(150, settings->GetInt(Key(2, "Zoom").toStdString(), 0));
    EXPECT_EQ(5, settings->GetInt(Key(2, "Map").toStdString(), 0));

    delete dialog;
    EXPECT_TRUE(KeysWrittenBy([this] { Open(4); }).isEmpty());
    EXPECT_EQ(-1, Find<QComboBox>("mapCombo")->currentIndex()) << "a negative map shows no item";
}

TEST_F(OrbellineSettingsDialogTest, SwitchesEnableTheirDependentControlsAndKeepTheirValues)
{
    Settings::Instance()->SetBool(Key(2, "OrbellineGrid").toStdString(), false);
    Open(2);
    const struct
    {
        const char* switchBox;
        std::vector<const char*> dependents;
        bool enabledWhileOn;
    } switches[] = {{"smartZoomCheckbox", {"zoomSlider"}, false},
                    {"mapSymbolsCheckbox", {"geoNamesCheckbox", "gridCheckbox", "currentsCheckbox"}, true},
                    {"lensFlaresCheckbox", {"flaresBrightnessSlider"}, true},
                    {"weatherCheckbox", {"celsiusButton", "fahrenheitButton"}, true}};
    for (const auto& entry : switches)
    {
        SCOPED_TRACE(entry.switchBox);
        for (const bool on : {false, true})
        {
            const QStringList written = KeysWrittenBy([&] { Find<QCheckBox>(entry.switchBox)->click(); });
            EXPECT_EQ(1, written.size()) << "only the switch";
            for (const char* name : entry.dependents)
                EXPECT_EQ(on == entry.enabledWhileOn, Find<QWidget>(name)->isEnabled()) << name;
        }
    }
    EXPECT_FALSE(Find<QCheckBox>("gridCheckbox")->isChecked());
    EXPECT_FALSE(Settings::Instance()->GetBool(Key(2, "OrbellineGrid").toStdString(), true));
}

TEST_F(OrbellineSettingsDialogTest, AMusicBoxOfASilentModeIsDisabledAndStaysChecked)
{
    Settings::Instance()->SetSoundsVolumeInWallpaperMode(0);
    Open(1);
    EXPECT_FALSE(Find<QCheckBox>("swmMusic")->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>("swmMusic")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("ssmMusic")->isEnabled());
}

TEST_F(OrbellineSettingsDialogTest, WithoutAChoiceTheUnitFollowsTheUsersTerritory)
{
    const struct
    {
        QLocale::Territory territory;
        bool celsius;
    } territories[] = {{QLocale::UnitedStates, false},
                       {QLocale::Belize, false},
                       {QLocale::Germany, true},
                       {QLocale::Canada, true},
                       {QLocale::AnyTerritory, true}};
    for (const auto& entry : territories)
    {
        SCOPED_TRACE(QLocale::territoryToString(entry.territory).toStdString());
        static QLocale::Territory territory;
        territory = entry.territory;
        SetTerritorySource([] { return territory; });
        EXPECT_EQ(entry.celsius, DefaultUseCelsius());
    }

    SetTerritorySource([] { return QLocale::Belize; });
    Open(1);
    EXPECT_TRUE(Find<QRadioButton>("fahrenheitButton")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>("celsiusButton")->isChecked());
}

TEST(OrbellineDefaultUnitTest, TheSystemLocaleDecidesTheUnit)
{
    if (TestRerun::IsRerun())
    {
        const char* expected = std::getenv("EXPECTED_CELSIUS");
        ASSERT_NE(nullptr, expected);
        EXPECT_EQ(std::string(expected) == "1", DefaultUseCelsius()) << std::getenv("LC_ALL");
        return;
    }
    const struct
    {
        const char* locale;
        bool celsius;
    } locales[] = {{"en_US.UTF-8", false}, {"en_BZ.UTF-8", false}, {"de_DE.UTF-8", true}};
    for (const auto& entry : locales)
    {
        const TestRerun::Result result = TestRerun::RunCurrentTestAlone(
            {std::string("LC_ALL=") + entry.locale, std::string("EXPECTED_CELSIUS=") + (entry.celsius ? "1" : "0")});
        EXPECT_TRUE(result.passed) << entry.locale << "\n" << result.output;
    }
}
