#include "Orbelline/Settings/OrbellineLiteSettingsDialog.h"

#include "Orbelline/Settings/OrbellineKeys.h"
#include "Orbelline/Settings/RotationSpeedScale.h"
#include "ui_OrbellineLiteSettings.h"

#include <Settings.h>

#include <QCheckBox>
#include <QSlider>

namespace Keys = Orbelline3D::OrbellineKeys;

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
            [this](int state) { WriteBoolSetting(Keys::kHighTexturesQuality.option, state == Qt::Checked); });
    connect(m_Form->cloudsCheckBox, &QCheckBox::stateChanged, this,
            [this](int state) { WriteBoolSetting(Keys::kShowClouds.option, state == Qt::Checked); });
    connect(m_Form->rotationSpeedSlider, &QSlider::valueChanged, this, [this](int position) {
        Settings::Instance()->SetFloat(Keys::KeyOf(m_ProductKey, Keys::kRotationSpeed.option),
                                       RotationSpeedValue(position));
    });
}

void OrbellineLiteSettingsDialog::LoadValues()
{
    if (!m_Form)
        return;
    Settings* settings = Settings::Instance();
    const auto read = [&](const Keys::Key<bool>& key) {
        return settings->GetBool(Keys::KeyOf(m_ProductKey, key.option), key.defaultValue);
    };
    m_Form->highResTexturesCheckbox->setChecked(read(Keys::kHighTexturesQuality));
    m_Form->cloudsCheckBox->setChecked(read(Keys::kShowClouds));
    m_Form->rotationSpeedSlider->setValue(RotationSpeedPosition(settings->GetFloat(
        Keys::KeyOf(m_ProductKey, Keys::kRotationSpeed.option), Keys::kRotationSpeed.defaultValue)));
}
