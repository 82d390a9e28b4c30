// The stargazing scene's settings dialog, offscreen: its form, the values the
// sliders write, every stored value reopening at its place, and the controls
// that follow the switches they depend on and the sound volumes.
#include "Astrolind/Astrolind/AstrolindWallpaper.h"
#include "Lumerant/TestSupport/LumerantTestApp.h"

#include <LMScreensaverSettingsDialog.h>
#include <Settings.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QWidget>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace
{
class AstrolindDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_App = std::make_unique<LumerantTestApp>("astrolind-dialog");
        Settings::Instance()->SetSoundsVolumeInWallpaperMode(30);
        Settings::Instance()->SetSoundsVolumeInScreenSaverMode(50);
        m_Host = std::make_unique<AstrolindWallpaper>("", std::map<std::string, std::string>());
        Open();
    }

    void Open()
    {
        m_Window = std::make_unique<QWidget>();
        m_Window->resize(900, 700);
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
    std::unique_ptr<AstrolindWallpaper> m_Host;
    std::unique_ptr<QWidget> m_Window;
};
}

TEST_F(AstrolindDialogTest, TheFormShowsItsControlsAndTexts)
{
    const std::pair<const char*, const char*> labels[] = {
        {"graphicsQualityLabel", "Graphics quality:"}, {"magnitudeLabel", "Star brightness:"},
        {"zoomLabel", "Zoom:"}, {"rotationSpeedLabel", "Rotation speed:"}, {"fontScaleLabel", "Font scale:"},
        {"viewOptionsLabel", "View options:"}, {"flaresBrightnessLabel", "Lens flares brightness:"},
        {"swmLabel", "Sounds in wallpaper mode:"}, {"ssmLabel", "Sounds in screen saver mode:"},
        {"planetsLabel", "Planets"}, {"planetsSizeLabel", "Size:"}, {"constellationsLabel", "Constellations"}};
    for (const auto& [name, text] : labels)
    {
        ASSERT_NE(nullptr, Find<QLabel>(name)) << name;
        EXPECT_EQ(text, Find<QLabel>(name)->text()) << name;
    }
    const std::pair<const char*, const char*> boxes[] = {
        {"textureResolutionCheckbox", "High-resolution textures"}, {"mapSymbolsCheckbox", "Map symbols"},
        {"starNamesCheckbox", "Star names"}, {"gridCheckbox", "Celestial grid"}, {"planetNamesCheckbox", "Names"},
        {"conNamesCheckbox", "Names"}, {"conImagesCheckbox", "Images"}, {"conBoundariesCheckbox", "Boundaries"},
        {"conFiguresCheckbox", "Figures"}, {"lensFlaresCheckbox", "Lens flares"}, {"swmMusic", "Music"},
        {"ssmMusic", "Music"}};
    for (const auto& [name, text] : boxes)
    {
        ASSERT_NE(nullptr, Find<QCheckBox>(name)) << name;
        EXPECT_EQ(text, Find<QCheckBox>(name)->text()) << name;
    }
    const struct
    {
        const char* name;
        int minimum;
        int maximum;
    } sliders[] = {{"magnitudeSlider", 0, 100}, {"zoomSlider", 0, 100}, {"rotationSpeedSlider", 150, 1200},
                   {"fontScaleSlider", 0, 100}, {"planetsSizeSlider", 0, 100}, {"flaresBrightnessSlider", 0, 100}};
    for (const auto& s : sliders)
    {
        ASSERT_NE(nullptr, Find<QSlider>(s.name)) << s.name;
        EXPECT_EQ(s.minimum, Find<QSlider>(s.name)->minimum()) << s.name;
        EXPECT_EQ(s.maximum, Find<QSlider>(s.name)->maximum()) << s.name;
    }
    EXPECT_EQ("Velmora", Find<QRadioButton>("conFigVelmora")->text());
    EXPECT_EQ("Traditional", Find<QRadioButton>("conFigTraditional")->text());
    EXPECT_TRUE(Find<QRadioButton>("conFigVelmora")->isChecked()) << "type 0 by default";
}

// The grid as the form lays it out: margins, spacing, the label column's
// width, each row's label and control, and the view options in their order.
TEST_F(AstrolindDialogTest, TheFormLaysItsRowsOut)
{
    auto* grid = m_Window->findChild<QGridLayout*>(QStringLiteral("gridLayout"));
    ASSERT_NE(nullptr, grid);
    EXPECT_EQ(QMargins(20, 10, 20, 10), grid->contentsMargins());
    EXPECT_EQ(10, grid->spacing());
    EXPECT_EQ(200, grid->columnMinimumWidth(0));
    const struct
    {
        const char* name;
        int row;
        int column;
    } cells[] = {{"graphicsQualityLabel", 0, 0}, {"textureResolutionCheckbox", 0, 1},
                 {"magnitudeLabel", 2, 0},       {"magnitudeSlider", 2, 1},
                 {"zoomLabel", 3, 0},            {"zoomSlider", 3, 1},
                 {"rotationSpeedLabel", 4, 0},   {"rotationSpeedSlider", 4, 1},
                 {"fontScaleLabel", 5, 0},       {"fontScaleSlider", 5, 1},
                 {"viewOptionsLabel", 7, 0},     {"mapSymbolsCheckbox", 7, 1},
                 {"viewOptionsContainer", 8, 1}, {"flaresBrightnessLabel", 9, 0},
                 {"flaresBrightnessSlider", 9, 1}, {"swmLabel", 11, 0},
                 {"swmMusic", 11, 1},            {"ssmLabel", 12, 0},
                 {"ssmMusic", 12, 1}};
    for (const auto& cell : cells)
    {
        auto* widget = m_Window->findChild<QWidget*>(QString::fromLatin1(cell.name));
        ASSERT_NE(nullptr, widget) << cell.name;
        int row = -1;
        int column = -1;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(grid->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(cell.row, row) << cell.name;
        EXPECT_EQ(cell.column, column) << cell.name;
        if (cell.column == 0)
            EXPECT_EQ(Qt::AlignRight | Qt::AlignVCenter, static_cast<QLabel*>(widget)->alignment()) << cell.name;
    }

    auto* options = m_Window->findChild<QVBoxLayout*>(QStringLiteral("verticalLayout_2"));
    ASSERT_NE(nullptr, options);
    EXPECT_EQ(QMargins(10, 0, 10, 0), options->contentsMargins());
    const char* const order[] = {"starNamesCheckbox",   "gridCheckbox",        "",
                                 "planetsLabel",        "planetNamesCheckbox", "planetsSizeLabel",
                                 "planetsSizeSlider",   "",                    "constellationsLabel",
                                 "conNamesCheckbox",    "conImagesCheckbox",   "conBoundariesCheckbox",
                                 "conFiguresCheckbox",  "figureTypesContainer", "lensFlaresCheckbox"};
    ASSERT_EQ(static_cast<int>(std::size(order)), options->count());
    for (int i = 0; i < options->count(); ++i)
    {
        QWidget* widget = options->itemAt(i)->widget();
        EXPECT_EQ(QString::fromLatin1(order[i]), widget ? widget->objectName() : QString()) << "item " << i;
    }
}

TEST_F(AstrolindDialogTest, SlidersWriteTheirValuesAndReopenWhereTheyWere)
{
    Settings* settings = Settings::Instance();
    const struct
    {
        const char* slider;
        int position;
        const char* key;
        float value;
    } cases[] = {{"rotationSpeedSlider", 150, "Astrolind_RotationSpeed", 0.15f},
                 {"rotationSpeedSlider", 1200, "Astrolind_RotationSpeed", 1.2f},
                 {"magnitudeSlider", 0, "Astrolind_StarBrightness", -1.0f},
                 {"magnitudeSlider", 100, "Astrolind_StarBrightness", 1.0f},
                 {"planetsSizeSlider", 37, "Astrolind_PlanetsSize", 0.37f},
                 {"planetsSizeSlider", 29, "Astrolind_PlanetsSize", 0.29f}};
    for (const auto& c : cases)
    {
        Find<QSlider>(c.slider)->setValue(c.position);
        EXPECT_FLOAT_EQ(c.value, settings->GetFloat(c.key, -9.0f)) << c.slider << " " << c.position;
        Open();
        EXPECT_EQ(c.position, Find<QSlider>(c.slider)->value()) << "reopened " << c.slider;
    }
    Find<QSlider>("zoomSlider")->setValue(80);
    EXPECT_EQ(80, settings->GetInt("Astrolind_Zoom", -1));
    Find<QRadioButton>("conFigTraditional")->setChecked(true);
    EXPECT_EQ(1, settings->GetInt("Astrolind_ConFiguresType", -1));
    Open();
    EXPECT_EQ(80, Find<QSlider>("zoomSlider")->value());
    EXPECT_TRUE(Find<QRadioButton>("conFigTraditional")->isChecked());
}

TEST_F(AstrolindDialogTest, DependentControlsFollowTheirSwitchesAndTheVolumes)
{
    const char* const dependents[] = {"starNamesCheckbox",  "gridCheckbox",      "planetNamesCheckbox",
                                      "conNamesCheckbox",   "conImagesCheckbox", "conBoundariesCheckbox",
                                      "conFiguresCheckbox"};
    Find<QCheckBox>("mapSymbolsCheckbox")->setChecked(false);
    EXPECT_FALSE(Settings::Instance()->GetBool("Astrolind_MapSymbols", true));
    for (const char* name : dependents)
        EXPECT_FALSE(Find<QCheckBox>(name)->isEnabled()) << name;
    EXPECT_FALSE(Find<QSlider>("planetsSizeSlider")->isEnabled());
    EXPECT_FALSE(Find<QRadioButton>("conFigVelmora")->isEnabled());
    EXPECT_TRUE(Find<QSlider>("flaresBrightnessSlider")->isEnabled()) << "flares do not follow the map symbols";

    Find<QCheckBox>("mapSymbolsCheckbox")->setChecked(true);
    for (const char* name : dependents)
        EXPECT_TRUE(Find<QCheckBox>(name)->isEnabled()) << name;
    Find<QCheckBox>("conFiguresCheckbox")->setChecked(false);
    EXPECT_FALSE(Find<QRadioButton>("conFigTraditional")->isEnabled()) << "the figure types need figures";
    Find<QCheckBox>("lensFlaresCheckbox")->setChecked(false);
    EXPECT_FALSE(Find<QSlider>("flaresBrightnessSlider")->isEnabled());

    Settings::Instance()->SetSoundsVolumeInWallpaperMode(0);
    EXPECT_FALSE(Find<QCheckBox>("swmMusic")->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>("ssmMusic")->isEnabled());
    Settings::Instance()->SetSoundsVolumeInWallpaperMode(40);
    EXPECT_TRUE(Find<QCheckBox>("swmMusic")->isEnabled()) << "follows the volume while open";
}
