#include "Marivelle/Marivelle/MarivelleSettingsDialog.h"

#include "Marivelle/Marivelle/MarivelleKeys.h"
#include "ui_MarivelleSettingsDialog.h"

#include <Settings.h>

#include <algorithm>

using namespace Marivelle3D;

MarivelleSettingsDialog::MarivelleSettingsDialog(QWidget* parent, const std::string& productKey)
    : LMScreensaverSettingsDialog(parent, productKey)
{
}

MarivelleSettingsDialog::~MarivelleSettingsDialog() = default;

void MarivelleSettingsDialog::SetupContent()
{
    m_Form = std::make_unique<Ui::MarivelleSettings>();
    m_Form->setupUi(contentFrame);

    Settings* settings = Settings::Instance();
    connect(settings, &Settings::SoundsVolumeInScreenSaverModeChanged, this,
            &MarivelleSettingsDialog::UpdateSoundCheckBoxes);
    connect(settings, &Settings::SoundsVolumeInWallpaperModeChanged, this,
            &MarivelleSettingsDialog::UpdateSoundCheckBoxes);
    UpdateSoundCheckBoxes();

    // A combo box shows its key and writes the index chosen.
    const auto bind = [this, settings](QComboBox* combo, const QStringList& items, const char* suffix) {
        const std::string key = m_ProductKey + suffix;
        combo->addItems(items);
        combo->setCurrentIndex(settings->GetInt(key, 0));
        connect(combo, &QComboBox::currentIndexChanged, this,
                [key](int index) { Settings::Instance()->SetInt(key, index); });
    };
    const QStringList cameras = {tr("Static"), tr("Dynamic")};
    bind(m_Form->wmCameraCombo, cameras, Keys::kCameraInWallpaperMode);
    bind(m_Form->smCameraCombo, cameras, Keys::kCameraInScreensaverMode);
    bind(m_Form->floorDetailsCombo, {tr("High"), tr("Medium"), tr("Low"), tr("Off")}, Keys::kFloorDetail);

    // The number of dolphins takes effect when the scene starts again.
    const std::string unitCountKey = m_ProductKey + Keys::kUnitCount;
    m_Form->numMarivelleSlider->setValue(
        std::clamp(settings->GetInt(unitCountKey, Keys::kMostUnits), Keys::kFewestUnits, Keys::kMostUnits));
    connect(m_Form->numMarivelleSlider, &QSlider::valueChanged, this,
            [unitCountKey](int count) { Settings::Instance()->SetInt(unitCountKey, count); });

    const struct
    {
        QCheckBox* box;
        const char* mode;
        const char* channel;
    } switches[] = {{m_Form->swmMusic, Keys::kWallpaper, Keys::kMusic},
                    {m_Form->swmBubbles, Keys::kWallpaper, Keys::kBubbles},
                    {m_Form->swmMarivelle, Keys::kWallpaper, Keys::kUnits},
                    {m_Form->ssmMusic, Keys::kScreensaver, Keys::kMusic},
                    {m_Form->ssmBubbles, Keys::kScreensaver, Keys::kBubbles},
                    {m_Form->ssmMarivelle, Keys::kScreensaver, Keys::kUnits}};
    for (const auto& soundSwitch : switches)
    {
        connect(soundSwitch.box, &QCheckBox::stateChanged, this,
                [this, name = Keys::SoundSwitch(soundSwitch.mode, soundSwitch.channel)](int state) {
                    WriteSoundKey(name, state);
                });
    }
}

void MarivelleSettingsDialog::UpdateSoundCheckBoxes()
{
    if (!m_Form)
        return;
    ShowSoundCheckBoxes({
        {m_Form->swmMusic, Keys::SoundSwitch(Keys::kWallpaper, Keys::kMusic), false, true},
        {m_Form->swmBubbles, Keys::SoundSwitch(Keys::kWallpaper, Keys::kBubbles), false, true},
        {m_Form->swmMarivelle, Keys::SoundSwitch(Keys::kWallpaper, Keys::kUnits), false, true},
        {m_Form->ssmMusic, Keys::SoundSwitch(Keys::kScreensaver, Keys::kMusic), false, false},
        {m_Form->ssmBubbles, Keys::SoundSwitch(Keys::kScreensaver, Keys::kBubbles), false, false},
        {m_Form->ssmMarivelle, Keys::SoundSwitch(Keys::kScreensaver, Keys::kUnits), false, false},
    });
}
