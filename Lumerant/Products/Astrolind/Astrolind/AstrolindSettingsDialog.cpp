#include "Astrolind/Astrolind/AstrolindSettingsDialog.h"

#include "Astrolind/Astrolind/AstrolindKeys.h"
#include "ui_AstrolindSettings.h"

#include <Settings.h>

#include <QCoreApplication>

#include <cmath>

using namespace Astrolind3D;

namespace
{
// A slider shows a stored fraction as the nearest position: 0.29 x 100 is
// 28.999..., which truncation would show one step lower.
int Position(float value, float scale)
{
    return static_cast<int>(std::lround(value * scale));
}
}

AstrolindSettingsDialog::AstrolindSettingsDialog(QWidget* parent, const std::string& productKey)
    : LMScreensaverSettingsDialog(parent, productKey)
{
}

AstrolindSettingsDialog::~AstrolindSettingsDialog() = default;

void AstrolindSettingsDialog::SetupContent()
{
    m_Form = std::make_unique<Ui::AstrolindSettings>();
    m_Form->setupUi(contentFrame);
    Settings* settings = Settings::Instance();
    connect(settings, &Settings::SoundsVolumeInScreenSaverModeChanged, this, [this] { UpdateEnabledStates(); });
    connect(settings, &Settings::SoundsVolumeInWallpaperModeChanged, this, [this] { UpdateEnabledStates(); });
    UpdateEnabledStates();
    LoadAndConnectCheckBoxes();
    LoadAndConnectSliders();
    LoadAndConnectFigureTypes();
}

void AstrolindSettingsDialog::LoadAndConnectSliders()
{
    Settings* settings = Settings::Instance();
    const std::string& product = m_ProductKey;
    const auto floatSlider = [settings, &product](QSlider* slider, const SettingKey<float>& key, float offset,
                                                  float scale) {
        const std::string name = KeyOf(product, key);
        slider->setValue(Position(settings->GetFloat(name, key.defaultValue) + offset, scale));
        QObject::connect(slider, &QSlider::valueChanged, slider, [name, offset, scale](int position) {
            Settings::Instance()->SetFloat(name, static_cast<float>(position) / scale - offset);
        });
    };
    const auto intSlider = [settings, &product](QSlider* slider, const SettingKey<int>& key) {
        const std::string name = KeyOf(product, key);
        slider->setValue(settings->GetInt(name, key.defaultValue));
        QObject::connect(slider, &QSlider::valueChanged, slider,
                         [name](int position) { Settings::Instance()->SetInt(name, position); });
    };
    floatSlider(m_Form->magnitudeSlider, kStarBrightness, 1.0f, 50.0f);
    intSlider(m_Form->zoomSlider, kZoom);
    floatSlider(m_Form->rotationSpeedSlider, kRotationSpeed, 0.0f, 1000.0f);
    intSlider(m_Form->fontScaleSlider, kFontScale);
    floatSlider(m_Form->planetsSizeSlider, kPlanetsSize, 0.0f, 100.0f);
    intSlider(m_Form->flaresBrightnessSlider, kLensFlaresBrightness);
}

void AstrolindSettingsDialog::LoadAndConnectCheckBoxes()
{
    Settings* settings = Settings::Instance();
    const struct
    {
        QCheckBox* box;
        const SettingKey<bool>& key;
        bool updatesStates;
    } boxes[] = {
        {m_Form->textureResolutionCheckbox, kHighTexturesQuality, false},
        {m_Form->mapSymbolsCheckbox, kMapSymbols, true},
        {m_Form->starNamesCheckbox, kStarNames, false},
        {m_Form->gridCheckbox, kEquatorialGrid, false},
        {m_Form->planetNamesCheckbox, kPlanetNames, false},
        {m_Form->conNamesCheckbox, kConNames, false},
        {m_Form->conImagesCheckbox, kConImages, false},
        {m_Form->conBoundariesCheckbox, kConBoundaries, false},
        {m_Form->conFiguresCheckbox, kConFigures, true},
        {m_Form->lensFlaresCheckbox, kLensFlares, true},
        {m_Form->swmMusic, kWallpaperSoundsMusic, false},
        {m_Form->ssmMusic, kScreensaverSoundsMusic, false},
    };
    for (const auto& entry : boxes)
    {
        const std::string name = KeyOf(m_ProductKey, entry.key);
        entry.box->setChecked(settings->GetBool(name, entry.key.defaultValue));
        const bool updatesStates = entry.updatesStates;
        connect(entry.box, &QCheckBox::stateChanged, this, [this, name, updatesStates](int state) {
            Settings::Instance()->SetBool(name, state == Qt::Checked);
            if (updatesStates)
                UpdateEnabledStates();
        });
    }
}

void AstrolindSettingsDialog::LoadAndConnectFigureTypes()
{
    const std::string name = KeyOf(m_ProductKey, kConFiguresType);
    const bool velmora = Settings::Instance()->GetInt(name, kConFiguresType.defaultValue) == 0;
    (velmora ? m_Form->conFigVelmora : m_Form->conFigTraditional)->setChecked(true);
    const auto writeOnCheck = [this, &name](QRadioButton* button, int value) {
        connect(button, &QRadioButton::toggled, this, [name, value](bool checked) {
            if (checked)
                Settings::Instance()->SetInt(name, value);
        });
    };
    writeOnCheck(m_Form->conFigVelmora, 0);
    writeOnCheck(m_Form->conFigTraditional, 1);
}

void AstrolindSettingsDialog::UpdateEnabledStates()
{
    if (!m_Form)
        return;
    Settings* settings = Settings::Instance();
    const bool symbols = settings->GetBool(KeyOf(m_ProductKey, kMapSymbols), kMapSymbols.defaultValue);
    const bool figures = settings->GetBool(KeyOf(m_ProductKey, kConFigures), kConFigures.defaultValue);
    const bool flares = settings->GetBool(KeyOf(m_ProductKey, kLensFlares), kLensFlares.defaultValue);
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_Form->starNamesCheckbox, m_Form->gridCheckbox, m_Form->planetNamesCheckbox, m_Form->planetsSizeSlider,
             m_Form->conNamesCheckbox, m_Form->conImagesCheckbox, m_Form->conBoundariesCheckbox,
             m_Form->conFiguresCheckbox})
        control->setEnabled(symbols);
    m_Form->conFigVelmora->setEnabled(symbols && figures);
    m_Form->conFigTraditional->setEnabled(symbols && figures);
    m_Form->flaresBrightnessSlider->setEnabled(flares);
    m_Form->swmMusic->setEnabled(settings->GetSoundsVolumeInWallpaperMode() > 0);
    m_Form->ssmMusic->setEnabled(settings->GetSoundsVolumeInScreenSaverMode() > 0);
}
