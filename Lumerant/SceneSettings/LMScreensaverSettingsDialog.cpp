#include "LMScreensaverSettingsDialog.h"

#include "Settings.h"

#include <QSignalBlocker>

LMScreensaverSettingsDialog::LMScreensaverSettingsDialog(QWidget* parent, const std::string& productKey)
    : Overlay(parent, false)
    , Ui::ScreensaverSettingsDialog()
    , m_ProductKey(productKey)
{
}

LMScreensaverSettingsDialog::~LMScreensaverSettingsDialog() = default;

void LMScreensaverSettingsDialog::Show()
{
    ShowContent([this](QWidget* content) { BuildContent(content); });
}

void LMScreensaverSettingsDialog::BuildContent(QWidget* content)
{
    setupUi(content);
    if (m_HideUninstall)
        uninstallButton->hide();
    connect(closeButton, &QPushButton::clicked, this, &Overlay::clicked);
    connect(uninstallButton, &QPushButton::clicked, this, [this] {
        uninstallButton->setEnabled(false);
        emit UninstallButtonClicked();
        emit clicked();
    });
    SetUpDefaultSettings();
    SetupContent();
}

void LMScreensaverSettingsDialog::SetHideUninstall(bool hide)
{
    m_HideUninstall = hide;
    if (hide && uninstallButton)
        uninstallButton->hide();
}

void LMScreensaverSettingsDialog::SetUpDefaultSettings()
{
    if (!m_ShowDefaultSettings || m_DefaultSettingsCreated)
        return;
    m_DefaultSettings.setupUi(defaultSettings);
    m_DefaultSettingsCreated = true;
    Settings* settings = Settings::Instance();
    connect(settings, &Settings::SoundsVolumeInScreenSaverModeChanged, this,
            &LMScreensaverSettingsDialog::RefreshDefaultSettings);
    connect(settings, &Settings::SoundsVolumeInWallpaperModeChanged, this,
            &LMScreensaverSettingsDialog::RefreshDefaultSettings);
    RefreshDefaultSettings();
    connect(m_DefaultSettings.ssmMusic, &QCheckBox::stateChanged, this,
            &LMScreensaverSettingsDialog::on_ssmMusic_stateChanged);
    connect(m_DefaultSettings.ssmAmbient, &QCheckBox::stateChanged, this,
            &LMScreensaverSettingsDialog::on_ssmAmbient_stateChanged);
    connect(m_DefaultSettings.swmMusic, &QCheckBox::stateChanged, this,
            &LMScreensaverSettingsDialog::on_swmMusic_stateChanged);
    connect(m_DefaultSettings.swmAmbient, &QCheckBox::stateChanged, this,
            &LMScreensaverSettingsDialog::on_swmAmbient_stateChanged);
}

void LMScreensaverSettingsDialog::RefreshDefaultSettings()
{
    if (!m_DefaultSettingsCreated)
        return;
    ShowSoundCheckBoxes({
        {m_DefaultSettings.swmMusic, "WallpaperSoundsMusic", false, true},
        {m_DefaultSettings.swmAmbient, "WallpaperSoundsAmbient", false, true},
        {m_DefaultSettings.ssmMusic, "ScreensaverSoundsMusic", true, false},
        {m_DefaultSettings.ssmAmbient, "ScreensaverSoundsAmbient", true, false},
    });
}

void LMScreensaverSettingsDialog::ShowSoundCheckBoxes(const std::vector<SoundCheckBox>& boxes) const
{
    Settings* settings = Settings::Instance();
    const bool wallpaperSound = settings->GetSoundsVolumeInWallpaperMode() > 0;
    const bool screensaverSound = settings->GetSoundsVolumeInScreenSaverMode() > 0;
    for (const SoundCheckBox& box : boxes)
    {
        {
            // Showing the stored value writes nothing back.
            const QSignalBlocker blocker(box.box);
            box.box->setChecked(settings->GetBool(m_ProductKey + "_" + box.name, box.defaultValue));
        }
        box.box->setEnabled(box.wallpaperMode ? wallpaperSound : screensaverSound);
    }
}

void LMScreensaverSettingsDialog::WriteBoolSetting(const std::string& name, bool value)
{
    Settings::Instance()->SetBool(m_ProductKey + "_" + name, value);
}

void LMScreensaverSettingsDialog::WriteSoundKey(const std::string& name, int state)
{
    WriteBoolSetting(name, state == Qt::Checked);
}

void LMScreensaverSettingsDialog::on_ssmMusic_stateChanged(int state)
{
    WriteSoundKey("ScreensaverSoundsMusic", state);
}

void LMScreensaverSettingsDialog::on_ssmAmbient_stateChanged(int state)
{
    WriteSoundKey("ScreensaverSoundsAmbient", state);
}

void LMScreensaverSettingsDialog::on_swmMusic_stateChanged(int state)
{
    WriteSoundKey("WallpaperSoundsMusic", state);
}

void LMScreensaverSettingsDialog::on_swmAmbient_stateChanged(int state)
{
    WriteSoundKey("WallpaperSoundsAmbient", state);
}
