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

using namespace Orbelline3D;
namespace Keys = Orbelline3D::OrbellineKeys;

OrbellineSettingsDialog::OrbellineSettingsDialog(QWidget* parent, const std::string& keyPrefix)
    : LMScreensaverSettingsDialog(parent, keyPrefix)
{
}

OrbellineSettingsDialog::~OrbellineSettingsDialog() = default;

std::string OrbellineSettingsDialog::MakeKey(const std::string& option) const
{
    return Keys::KeyOf(m_ProductKey, option.c_str());
}

void OrbellineSettingsDialog::SetupContent()
{
    m_Form = std::make_unique<Ui::OrbellineSettings>();
    m_Form->setupUi(contentFrame);
    // Each control shows its stored value before it is connected: opening writes nothing.
    BindCheckBox(m_Form->graphicsQualityCheckbox, Keys::kHighQualityGraphics);
    BindCheckBox(m_Form->textureResolutionCheckbox, Keys::kHighTexturesQuality);
    BindCameraMode();
    BindIntSlider(m_Form->zoomSlider, Keys::kZoom);
    BindCheckBox(m_Form->smartZoomCheckbox, Keys::kDynamicZoom, true);
    BindRotationSpeed();
    BindIntSlider(m_Form->fontScaleSlider, Keys::kFontScale);
    BindMap();
    BindCheckBox(m_Form->lightingCheckbox, Keys::kLighting);
    BindCheckBox(m_Form->mapSymbolsCheckbox, Keys::kMapSymbols, true);
    BindCheckBox(m_Form->geoNamesCheckbox, Keys::kGeoNames);
    BindCheckBox(m_Form->gridCheckbox, Keys::kOrbellineGrid);
    BindCheckBox(m_Form->currentsCheckbox, Keys::kShowCurrents);
    if (EditionHasTraffic(m_Edition))
    {
        BindCheckBox(m_Form->airplanesCheckbox, Keys::kShowAirplanes);
        BindCheckBox(m_Form->shipsCheckbox, Keys::kShowShips);
    }
    BindCheckBox(m_Form->cloudsCheckbox, Keys::kShowClouds);
    if (EditionHasWeather(m_Edition))
    {
        BindCheckBox(m_Form->weatherCheckbox, Keys::kWeatherEnabled, true);
        BindUseCelsius();
    }
    BindCheckBox(m_Form->lensFlaresCheckbox, Keys::kLensFlares, true);
    BindFlaresBrightness();
    BindCheckBox(m_Form->swmMusic, Keys::kWallpaperSoundsMusic);
    BindCheckBox(m_Form->ssmMusic, Keys::kScreensaverSoundsMusic);
    UpdateControls();
}

void OrbellineSettingsDialog::BindCheckBox(QCheckBox* box, const Keys::Key<bool>& setting, bool updatesControls)
{
    const std::string key = MakeKey(setting.option);
    box->setChecked(Read(setting));
    connect(box, &QCheckBox::stateChanged, this, [this, key, updatesControls](int state) {
        Settings::Instance()->SetBool(key, state == Qt::Checked);
        if (updatesControls)
            UpdateControls();
    });
}

// The host reads these as floats: the slider reads them as ints, with the same default.
void OrbellineSettingsDialog::BindIntSlider(QSlider* slider, const Keys::Key<float>& setting)
{
    const std::string key = MakeKey(setting.option);
    slider->setValue(Settings::Instance()->GetInt(key, static_cast<int>(setting.defaultValue)));
    connect(slider, &QSlider::valueChanged, this, [key](int position) { Settings::Instance()->SetInt(key, position); });
}

bool OrbellineSettingsDialog::Read(const Keys::Key<bool>& setting) const
{
    return Settings::Instance()->GetBool(MakeKey(setting.option), setting.defaultValue);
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
    const std::string key = MakeKey(Keys::kCameraMode.option);
    const bool locked = Settings::Instance()->GetInt(key, Keys::kCameraMode.defaultValue) == 2;
    (locked ? m_Form->axisLockedButton : m_Form->axisFreeButton)->setChecked(true);
    WriteWhenChecked(m_Form->axisFreeButton, [key] { Settings::Instance()->SetInt(key, 0); });
    WriteWhenChecked(m_Form->axisLockedButton, [key] { Settings::Instance()->SetInt(key, 2); });
}

void OrbellineSettingsDialog::BindRotationSpeed()
{
    const std::string key = MakeKey(Keys::kRotationSpeed.option);
    m_Form->rotationSpeedSlider->setValue(
        RotationSpeedPosition(Settings::Instance()->GetFloat(key, Keys::kRotationSpeed.defaultValue)));
    connect(m_Form->rotationSpeedSlider, &QSlider::valueChanged, this,
            [key](int position) { Settings::Instance()->SetFloat(key, RotationSpeedValue(position)); });
}

void OrbellineSettingsDialog::BindMap()
{
    QComboBox* combo = m_Form->mapCombo;
    combo->addItem(tr("Physical map"));
    switch (m_Edition)
    {
    case kEditionCivitane:
        combo->addItem(tr("Language map"));
        break;
    case kEditionFaunelle:
    case kEditionFlorique:
        combo->addItem(tr("Vegetation map"));
        break;
    default:
        combo->addItem(tr("Political map"));
        break;
    }
    // Any second map shows as the edition's; a negative one shows none.
    const std::string key = MakeKey(Keys::kMap.option);
    const int map = Settings::Instance()->GetInt(key, Keys::kMap.defaultValue);
    combo->setCurrentIndex(map > 1 ? 1 : map);
    connect(combo, &QComboBox::currentIndexChanged, this, [key](int index) { Settings::Instance()->SetInt(key, index); });
}

void OrbellineSettingsDialog::BindUseCelsius()
{
    const std::string key = MakeKey(Keys::kUseCelsius);
    const bool celsius = Settings::Instance()->GetBool(key, DefaultUseCelsius());
    (celsius ? m_Form->celsiusButton : m_Form->fahrenheitButton)->setChecked(true);
    WriteWhenChecked(m_Form->celsiusButton, [key] { Settings::Instance()->SetBool(key, true); });
    WriteWhenChecked(m_Form->fahrenheitButton, [key] { Settings::Instance()->SetBool(key, false); });
}

void OrbellineSettingsDialog::BindFlaresBrightness()
{
    const std::string key = MakeKey(Keys::kLensFlaresBrightness.option);
    m_Form->flaresBrightnessSlider->setValue(
        static_cast<int>(Settings::Instance()->GetFloat(key, Keys::kLensFlaresBrightness.defaultValue)));
    connect(m_Form->flaresBrightnessSlider, &QSlider::valueChanged, this,
            [key](int position) { Settings::Instance()->SetFloat(key, static_cast<float>(position)); });
}

void OrbellineSettingsDialog::UpdateControls()
{
    if (!m_Form)
        return;
    if (!EditionHasTraffic(m_Edition))
    {
        m_Form->airplanesCheckbox->hide();
        m_Form->shipsCheckbox->hide();
    }
    if (!EditionHasWeather(m_Edition))
    {
        m_Form->weatherCheckbox->hide();
        m_Form->weatherOptions->hide();
    }
    Settings* settings = Settings::Instance();
    m_Form->zoomSlider->setEnabled(!Read(Keys::kDynamicZoom));
    const bool symbols = Read(Keys::kMapSymbols);
    for (QCheckBox* box : {m_Form->geoNamesCheckbox, m_Form->gridCheckbox, m_Form->currentsCheckbox})
        box->setEnabled(symbols);
    m_Form->flaresBrightnessSlider->setEnabled(Read(Keys::kLensFlares));
    // A silent mode's box keeps showing its stored choice.
    m_Form->swmMusic->setEnabled(settings->GetSoundsVolumeInWallpaperMode() > 0);
    m_Form->ssmMusic->setEnabled(settings->GetSoundsVolumeInScreenSaverMode() > 0);
    const bool weather = Read(Keys::kWeatherEnabled);
    m_Form->celsiusButton->setEnabled(weather);
    m_Form->fahrenheitButton->setEnabled(weather);
}
