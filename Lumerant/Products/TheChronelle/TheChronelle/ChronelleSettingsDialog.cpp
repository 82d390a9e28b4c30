#include "TheChronelle/TheChronelle/ChronelleSettingsDialog.h"

#include "TheChronelle/Photo/TheChronellePhotoSelectionDialog.h"
#include "TheChronelle/TheChronelle/ChronelleKeys.h"
#include "ui_ChronelleSettingsDialog.h"

#include <DialogWindowLook.h>
#include <Settings.h>

#include <QCoreApplication>

#include <iterator>

using namespace TheChronelle3D;

namespace
{
const char kContext[] = "TheChronelleSettingsDialog";

std::string SoundSwitch(const char* mode, const char* channel)
{
    return std::string(mode) + "Sounds" + channel;
}
}

ChronelleSettingsDialog::ChronelleSettingsDialog(QWidget* parent, const std::string& productKey)
    : LMScreensaverSettingsDialog(parent, productKey)
    , m_isLite(productKey == "TheChronelleLite")
{
}

ChronelleSettingsDialog::~ChronelleSettingsDialog() = default;

void ChronelleSettingsDialog::SetupContent()
{
    m_Form = std::make_unique<Ui::TheChronelleSettings>();
    m_Form->setupUi(contentFrame);
    if (m_isLite)
    {
        for (QWidget* widget : std::initializer_list<QWidget*>{m_Form->pendantCheckBox, m_Form->photoLabel,
                                                               m_Form->selectPhotoButton, m_Form->colorSchemeLabel,
                                                               m_Form->colorSchemeCombo})
            widget->hide();
    }

    Settings* settings = Settings::Instance();
    connect(settings, &Settings::SoundsVolumeInScreenSaverModeChanged, this, &ChronelleSettingsDialog::UpdateControls);
    connect(settings, &Settings::SoundsVolumeInWallpaperModeChanged, this, &ChronelleSettingsDialog::UpdateControls);
    UpdateControls();

    for (const auto& [box, name] : ViewBoxes())
        connect(box, &QCheckBox::stateChanged, this,
                [this, name = name](int state) { WriteBoolSetting(name, state == Qt::Checked); });
    for (const SoundCheckBox& sound : SoundBoxes())
        connect(sound.box, &QCheckBox::stateChanged, this,
                [this, name = sound.name](int state) { WriteSoundKey(name, state); });

    connect(m_Form->selectPhotoButton, &QPushButton::clicked, this, &ChronelleSettingsDialog::OpenPhotoDialog);

    m_Form->colorSchemeCombo->addItems(
        {QCoreApplication::translate(kContext, "Gold"), QCoreApplication::translate(kContext, "Silver")});
    m_Form->colorSchemeCombo->setCurrentIndex(settings->GetInt(Key(Keys::kColorScheme), 0));
    connect(m_Form->colorSchemeCombo, &QComboBox::currentIndexChanged, this,
            [this](int index) { Settings::Instance()->SetInt(Key(Keys::kColorScheme), index); });
}

std::vector<std::pair<QCheckBox*, const char*>> ChronelleSettingsDialog::ViewBoxes() const
{
    return {{m_Form->sprigCheckBox, Keys::kSprig},
            {m_Form->leavesCheckBox, Keys::kLeaves},
            {m_Form->pendantCheckBox, Keys::kPendant}};
}

std::vector<LMScreensaverSettingsDialog::SoundCheckBox> ChronelleSettingsDialog::SoundBoxes() const
{
    const char* const channels[] = {Keys::kAmbient, Keys::kWater, Keys::kTicking, Keys::kDrops};
    QCheckBox* const wallpaper[] = {m_Form->swmAmbient, m_Form->swmWater, m_Form->swmTicking, m_Form->swmDrops};
    QCheckBox* const screensaver[] = {m_Form->ssmAmbient, m_Form->ssmWater, m_Form->ssmTicking, m_Form->ssmDrops};
    std::vector<SoundCheckBox> boxes;
    for (std::size_t i = 0; i < std::size(channels); ++i)
    {
        boxes.push_back({wallpaper[i], SoundSwitch(Keys::kWallpaper, channels[i]), false, true});
        boxes.push_back({screensaver[i], SoundSwitch(Keys::kScreensaver, channels[i]), true, false});
    }
    return boxes;
}

void ChronelleSettingsDialog::UpdateControls()
{
    if (!m_Form)
        return;
    for (const auto& [box, name] : ViewBoxes())
    {
        const QSignalBlocker quiet(box);
        box->setChecked(Settings::Instance()->GetBool(Key(name), true));
    }
    ShowSoundCheckBoxes(SoundBoxes());
}

void ChronelleSettingsDialog::OpenPhotoDialog()
{
    auto* dialog = new TheChronellePhotoSelectionDialog(m_Backdrop.parentWidget());
    ApplyDialogWindowLook(dialog);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}
