#include "Braziel/Braziel/BrazielSettingsDialog.h"

#include "Braziel/Braziel/BrazielKeys.h"
#include "ui_BrazielSettings.h"

#include <Settings.h>

#include <QSignalBlocker>

BrazielSettingsDialog::BrazielSettingsDialog(QWidget* parent, const std::string& productKey)
    : LMScreensaverSettingsDialog(parent, productKey)
    , m_Form(std::make_unique<Ui::BrazielSettings>())
    , m_ShowsStyle(productKey == "Braziel")
    , m_StyleKey(Braziel3D::KeyOf(productKey, Braziel3D::kStyleKey))
{
}

BrazielSettingsDialog::~BrazielSettingsDialog() = default;

void BrazielSettingsDialog::SetupContent()
{
    m_Form->setupUi(contentFrame);
    if (!m_ShowsStyle)
    {
        m_Form->brazielStyleLabel->hide();
        m_Form->brazielStyleCombo->hide();
    }

    Settings* settings = Settings::Instance();
    connect(settings, &Settings::SoundsVolumeInScreenSaverModeChanged, this,
            &BrazielSettingsDialog::UpdateSoundControls);
    connect(settings, &Settings::SoundsVolumeInWallpaperModeChanged, this,
            &BrazielSettingsDialog::UpdateSoundControls);
    UpdateSoundControls();

    connect(m_Form->swmFire, &QCheckBox::stateChanged, this, &BrazielSettingsDialog::on_swmFire_stateChanged);
    connect(m_Form->swmCrackles, &QCheckBox::stateChanged, this, &BrazielSettingsDialog::on_swmCrackles_stateChanged);
    connect(m_Form->ssmFire, &QCheckBox::stateChanged, this, &BrazielSettingsDialog::on_ssmFire_stateChanged);
    connect(m_Form->ssmCrackles, &QCheckBox::stateChanged, this, &BrazielSettingsDialog::on_ssmCrackles_stateChanged);

    QComboBox* styles = m_Form->brazielStyleCombo;
    styles->addItems({tr("Rustic"), tr("Traditional"), tr("Victorian")});
    // Reading a setting writes its default: a product without the style row leaves its key alone.
    if (!m_ShowsStyle)
        return;
    styles->setCurrentIndex(settings->GetInt(m_StyleKey, Braziel3D::kStyleKey.defaultValue));
    connect(styles, &QComboBox::currentIndexChanged, this,
            [this](int index) { Settings::Instance()->SetInt(m_StyleKey, index); });
}

void BrazielSettingsDialog::UpdateSoundControls()
{
    Settings* settings = Settings::Instance();
    const struct
    {
        QCheckBox* box;
        const Braziel3D::SettingKey& key;
    } boxes[] = {
        {m_Form->swmFire, Braziel3D::kWallpaperFireKey},
        {m_Form->swmCrackles, Braziel3D::kWallpaperCracklesKey},
        {m_Form->ssmFire, Braziel3D::kScreensaverFireKey},
        {m_Form->ssmCrackles, Braziel3D::kScreensaverCracklesKey},
    };
    for (const auto& entry : boxes)
    {
        // Showing the stored value writes nothing back.
        const QSignalBlocker blocker(entry.box);
        entry.box->setChecked(settings->GetBool(Braziel3D::KeyOf(m_ProductKey, entry.key), entry.key.defaultValue != 0));
    }
    const bool wallpaperSound = settings->GetSoundsVolumeInWallpaperMode() > 0;
    const bool screensaverSound = settings->GetSoundsVolumeInScreenSaverMode() > 0;
    m_Form->swmFire->setEnabled(wallpaperSound);
    m_Form->swmCrackles->setEnabled(wallpaperSound);
    m_Form->ssmFire->setEnabled(screensaverSound);
    m_Form->ssmCrackles->setEnabled(screensaverSound);
}

void BrazielSettingsDialog::on_ssmFire_stateChanged(int state)
{
    WriteBoolSetting(Braziel3D::kScreensaverFireKey.name, state == Qt::Checked);
}

void BrazielSettingsDialog::on_ssmCrackles_stateChanged(int state)
{
    WriteBoolSetting(Braziel3D::kScreensaverCracklesKey.name, state == Qt::Checked);
}

void BrazielSettingsDialog::on_swmFire_stateChanged(int state)
{
    WriteBoolSetting(Braziel3D::kWallpaperFireKey.name, state == Qt::Checked);
}

void BrazielSettingsDialog::on_swmCrackles_stateChanged(int state)
{
    WriteBoolSetting(Braziel3D::kWallpaperCracklesKey.name, state == Qt::Checked);
}
