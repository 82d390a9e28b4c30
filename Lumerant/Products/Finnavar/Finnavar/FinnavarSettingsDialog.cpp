#include "Finnavar/Finnavar/FinnavarSettingsDialog.h"

#include "Finnavar/Finnavar/FinnavarKeys.h"
#include "ui_FinnavarSettingsDialog.h"

#include <Settings.h>

using namespace FinnavarKeys;

FinnavarSettingsDialog::FinnavarSettingsDialog(QWidget* parent, const std::string& productKey)
    : LMScreensaverSettingsDialog(parent, productKey)
{
}

FinnavarSettingsDialog::~FinnavarSettingsDialog() = default;

void FinnavarSettingsDialog::SetupContent()
{
    m_Form = std::make_unique<Ui::FinnavarSettings>();
    m_Form->setupUi(contentFrame);
    if (m_EditionIndex < 0 || m_EditionIndex > 2)
    {
        for (QWidget* species : {static_cast<QWidget*>(m_Form->typeLabel), static_cast<QWidget*>(m_Form->finnavarTypeButton1),
                                 static_cast<QWidget*>(m_Form->finnavarTypeButton2),
                                 static_cast<QWidget*>(m_Form->finnavarTypeButton3)})
            species->hide();
    }
    BindCamera(m_Form->wmCameraCombo, kCameraInWallpaperMode);
    BindCamera(m_Form->smCameraCombo, kCameraInScreensaverMode);
    BindSpecies();
    BindSwitch(m_Form->seaweedsCheckBox, kSeaweeds);
    BindSwitch(m_Form->fishSchoolsCheckBox, kFishSchools);
    BindSwitch(m_Form->pilotFishCheckBox, kPilotFish);
    BindSwitch(m_Form->remorasCheckBox, kRemoras);
}

void FinnavarSettingsDialog::BindCamera(QComboBox* combo, const char* key)
{
    const std::string name = m_ProductKey + key;
    combo->addItems({tr("Static"), tr("Dynamic")});
    combo->setCurrentIndex(Settings::Instance()->GetInt(name, 0));
    connect(combo, &QComboBox::currentIndexChanged, this, [name](int index) { Settings::Instance()->SetInt(name, index); });
}

void FinnavarSettingsDialog::BindSpecies()
{
    // The species of each edition, in its order; the last edition has one.
    const char* const species[][2] = {{QT_TR_NOOP("Sand Shark"), QT_TR_NOOP("Blue Shark")},
                                      {QT_TR_NOOP("Great White Shark"), QT_TR_NOOP("Bull Shark")},
                                      {QT_TR_NOOP("Tiger Shark"), QT_TR_NOOP("Hammerhead Shark")},
                                      {QT_TR_NOOP("Bull Shark"), QT_TR_NOOP("Bull Shark")}};
    const int row = m_EditionIndex >= 0 && m_EditionIndex <= 2 ? m_EditionIndex : 3;
    m_Form->finnavarTypeButton1->setText(tr(species[row][0]));
    m_Form->finnavarTypeButton2->setText(tr(species[row][1]));

    const std::string name = m_ProductKey + kSharkSelection;
    const int selection = Settings::Instance()->GetInt(name, 0);
    QRadioButton* const buttons[] = {m_Form->finnavarTypeButton3, m_Form->finnavarTypeButton1,
                                     m_Form->finnavarTypeButton2};
    buttons[selection == 1 || selection == 2 ? selection : 0]->setChecked(true);
    for (int value = 0; value < 3; ++value)
    {
        connect(buttons[value], &QRadioButton::toggled, this, [name, value](bool selected) {
            if (selected)
                Settings::Instance()->SetInt(name, value);
        });
    }
}

void FinnavarSettingsDialog::BindSwitch(QCheckBox* box, const char* key)
{
    const std::string name = m_ProductKey + key;
    box->setChecked(Settings::Instance()->GetBool(name, true));
    connect(box, &QCheckBox::stateChanged, this,
            [name](int state) { Settings::Instance()->SetBool(name, state == Qt::Checked); });
}
