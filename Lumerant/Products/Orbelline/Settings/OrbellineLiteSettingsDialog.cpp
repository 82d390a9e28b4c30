#include "Orbelline/Settings/OrbellineLiteSettingsDialog.h"

#include "Orbelline/Settings/RotationSpeedScale.h"
#include "ui_OrbellineLiteSettings.h"

#include <Settings.h>

#include <QCheckBox>
#include <QSlider>

OrbellineLiteSettingsDialog::OrbellineLiteSettingsDialog(QWidget* parent, const std::string& keyPrefix)
    : LMScreensaverSettingsDialog(parent, keyPrefix)
{
}

OrbellineLiteSettingsDialog::~OrbellineLiteSettingsDialog() = default;

void OrbellineLiteSettingsDialog::SetupContent()
{
    m_Form = std::make_unique<Ui::OrbellineLiteSettings>();
    m_Form->setupUi(contentFrame);
    // Connected only once they show the stored values: opening writes nothing.
    LoadValues();
    connect(m_Form->highResTexturesCheckbox, &QCheckBox::stateChanged, this,
            [this](int state) { WriteBoolSetting("HighTexturesQuality", state == Qt::Checked); });
    connect(m_Form->cloudsCheckBox, &QCheckBox::stateChanged, this,
            [this](int state) { WriteBoolSetting("ShowClouds", state == Qt::Checked); });
    connect(m_Form->rotationSpeedSlider, &QSlider::valueChanged, this, [this](int position) {
        Settings::Instance()->SetFloat(m_ProductKey + "_RotationSpeed", RotationSpeedValue(position));
    });
}

void OrbellineLiteSettingsDialog::LoadValues()
{
    if (!m_Form)
        return;
    Settings* settings = Settings::Instance();
    m_Form->highResTexturesCheckbox->setChecked(settings->GetBool(m_ProductKey + "_HighTexturesQuality", true));
    m_Form->cloudsCheckBox->setChecked(settings->GetBool(m_ProductKey + "_ShowClouds", true));
    m_Form->rotationSpeedSlider->setValue(
        RotationSpeedPosition(settings->GetFloat(m_ProductKey + "_RotationSpeed", kDefaultRotationSpeed)));
}
