#include "Orbelline/Settings/OrbellineSettingsDialog.h"

#include "Orbelline/Settings/DefaultUseCelsius.h"
#include "Orbelline/Settings/RotationSpeedScale.h"
#include "ui_OrbellineSettings.h"

#include <Settings.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSlider>

#include <utility>

namespace
{
// Only the Marvessa edition has airplanes and ships; only Ondrelle and
// Marvessa have the weather.
bool HasTraffic(int edition)
{
    return edition == 2;
}

bool HasWeather(int edition)
{
    return edition == 1 || edition == 2;
}
}

OrbellineSettingsDialog::OrbellineSettingsDialog(QWidget* parent, const std::string& keyPrefix)
    : LMScreensaverSettingsDialog(parent, keyPrefix)
{
}

OrbellineSettingsDialog::~OrbellineSettingsDialog() = default;

std::string OrbellineSettingsDialog::MakeKey(const std::string& option) const
{
    return m_ProductKey + "_" + option;
}

void OrbellineSettingsDialog::SetupContent()
{
    m_Form = std::make_unique<Ui::OrbellineSettings>();
    m_Form->setupUi(contentFrame);
    // Each control shows its stored value before it is connected: opening writes nothing.
    BindCheckBox(m_Form->graphicsQualityCheckbox, "HighQualityGraphics");
    BindCheckBox(m_Form->textureResolutionCheckbox, "HighTexturesQuality");
    BindCameraMode();
    // Read with the host's default: a zoom nobody set is the globe's own scale.
    BindIntSlider(m_Form->zoomSlider, "Zoom", 100);
    BindCheckBox(m_Form->smartZoomCheckbox, "DynamicZoom", true);
    BindRotationSpeed();
    BindIntSlider(m_Form->fontScaleSlider, "FontScale", 50);
    BindMap();
    BindCheckBox(m_Form->lightingCheckbox, "Lighting");
    BindCheckBox(m_Form->mapSymbolsCheckbox, "MapSymbols", true);
    BindCheckBox(m_Form->geoNamesCheckbox, "GeoNames");
    BindCheckBox(m_Form->gridCheckbox, "OrbellineGrid");
    BindCheckBox(m_Form->currentsCheckbox, "ShowCurrents");
    if (HasTraffic(m_Edition))
    {
        BindCheckBox(m_Form->airplanesCheckbox, "ShowAirplanes");
        BindCheckBox(m_Form->shipsCheckbox, "ShowShips");
    }
    BindCheckBox(m_Form->cloudsCheckbox, "ShowClouds");
    if (HasWeather(m_Edition))
    {
        BindCheckBox(m_Form->weatherCheckbox, "WeatherEnabled", true);
        BindUseCelsius();
    }
    BindCheckBox(m_Form->lensFlaresCheckbox, "LensFlares", true);
    BindFlaresBrightness();
    BindCheckBox(m_Form->swmMusic, "WallpaperSoundsMusic");
    BindCheckBox(m_Form->ssmMusic, "ScreensaverSoundsMusic");
    UpdateControls();
}

void OrbellineSettingsDialog::BindCheckBox(QCheckBox* box, const char* option, bool updatesControls)
{
    const std::string key = MakeKey(option);
    box->setChecked(Settings::Instance()->GetBool(key, true));
    connect(box, &QCheckBox::stateChanged, this, [this, key, updatesControls](int state) {
        Settings::Instance()->SetBool(key, state == Qt::Checked);
        if (updatesControls)
            UpdateControls();
    });
}

void OrbellineSettingsDialog::BindIntSlider(QSlider* slider, const char* option, int defaultValue)
{
    const std::string key = MakeKey(option);
    slider->setValue(Settings::Instance()->GetInt(key, defaultValue));
    connect(slider, &QSlider::valueChanged, this, [key](int position) { Settings::Instance()->SetInt(key, position); });
}

void OrbellineSettingsDialog::WriteWhenChecked(QRadioButton* button, std::function<void()> write)
{
    connect(button, &QRadioButton::toggled, this, [write = std::move(write)](bool checked) {
        if (checked)
            write();
    });
}

void OrbellineSettingsDialog::BindCameraMode()
{
    // 2 keeps the north on top; any other mode turns the axis freely.
    const std::string key = MakeKey("CameraMode");
    const bool locked = Settings::Instance()->GetInt(key, 0) == 2;
    (locked ? m_Form->axisLockedButton : m_Form->axisFreeButton)->setChecked(true);
    WriteWhenChecked(m_Form->axisFreeButton, [key] { Settings::Instance()->SetInt(key, 0); });
    WriteWhenChecked(m_Form->axisLockedButton, [key] { Settings::Instance()->SetInt(key, 2); });
}

void OrbellineSettingsDialog::BindRotationSpeed()
{
    const std::string key = MakeKey("RotationSpeed");
    m_Form->rotationSpeedSlider->setValue(
        RotationSpeedPosition(Settings::Instance()->GetFloat(key, kDefaultRotationSpeed)));
    connect(m_Form->rotationSpeedSlider, &QSlider::valueChanged, this,
            [key](int position) { Settings::Instance()->SetFloat(key, RotationSpeedValue(position)); });
}

void OrbellineSettingsDialog::BindMap()
{
    QComboBox* combo = m_Form->mapCombo;
    combo->addItem(tr("Physical map"));
    switch (m_Edition)
    {
    case 3:
        combo->addItem(tr("Language map"));
        break;
    case 4:
    case 5:
        combo->addItem(tr("Vegetation map"));
        break;
    default:
        combo->addItem(tr("Political map"));
        break;
    }
    // Any second map shows as the edition's; a negative one shows none.
    const std::string key = MakeKey("Map");
    const int map = Settings::Instance()->GetInt(key, 0);
    combo->setCurrentIndex(map > 1 ? 1 : map);
    connect(combo, &QComboBox::currentIndexChanged, this, [key](int index) { Settings::Instance()->SetInt(key, index); });
}

void OrbellineSettingsDialog::BindUseCelsius()
{
    const std::string key = MakeKey("UseCelsius");
    const bool celsius = Settings::Instance()->GetBool(key, DefaultUseCelsius());
    (celsius ? m_Form->celsiusButton : m_Form->fahrenheitButton)->setChecked(true);
    WriteWhenChecked(m_Form->celsiusButton, [key] { Settings::Instance()->SetBool(key, true); });
    WriteWhenChecked(m_Form->fahrenheitButton, [key] { Settings::Instance()->SetBool(key, false); });
}

void OrbellineSettingsDialog::BindFlaresBrightness()
{
    const std::string key = MakeKey("LensFlaresBrightness");
    m_Form->flaresBrightnessSlider->setValue(static_cast<int>(Settings::Instance()->GetFloat(key, 50.0f)));
    connect(m_Form->flaresBrightnessSlider, &QSlider::valueChanged, this,
            [key](int position) { Settings::Instance()->SetFloat(key, static_cast<float>(position)); });
}

void OrbellineSettingsDialog::UpdateControls()
{
    if (!m_Form)
        return;
    if (!HasTraffic(m_Edition))
    {
        m_Form->airplanesCheckbox->hide();
        m_Form->shipsCheckbox->hide();
    }
    if (!HasWeather(m_Edition))
    {
        m_Form->weatherCheckbox->hide();
        m_Form->weatherOptions->hide();
    }
    Settings* settings = Settings::Instance();
    m_Form->zoomSlider->setEnabled(!settings->GetBool(MakeKey("DynamicZoom"), true));
    const bool symbols = settings->GetBool(MakeKey("MapSymbols"), true);
    for (QCheckBox* box : {m_Form->geoNamesCheckbox, m_Form->gridCheckbox, m_Form->currentsCheckbox})
        box->setEnabled(symbols);
    m_Form->flaresBrightnessSlider->setEnabled(settings->GetBool(MakeKey("LensFlares"), true));
    // A silent mode's box keeps showing its stored choice.
    m_Form->swmMusic->setEnabled(settings->GetSoundsVolumeInWallpaperMode() > 0);
    m_Form->ssmMusic->setEnabled(settings->GetSoundsVolumeInScreenSaverMode() > 0);
    const bool weather = settings->GetBool(MakeKey("WeatherEnabled"), true);
    m_Form->celsiusButton->setEnabled(weather);
    m_Form->fahrenheitButton->setEnabled(weather);
}
