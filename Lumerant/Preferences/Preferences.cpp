#include "Preferences.h"

#include "AppConstants.h"
#include "LMApplication.h"
#include "ListMonitors.h"
#include "OverlayDialog.h"
#include "ProductManager.h"
#include "ScreensaverController.h"
#include "Settings.h"
#include "StartupWiring.h"
#include "Updater.h"
#include "ui_Lumerant.h"

#include <QDebug>
#include <QKeySequence>
#include <QSettings>
#include <QSignalBlocker>
#include <QStyle>

#include <utility>
#include <vector>

const QString Preferences::InstallerLanguageKey = QStringLiteral("InstallerLanguage");

namespace
{
// Sets the text of each existing item and appends the missing ones; values,
// where given, go into the items' user role.
void FillList(QComboBox* list, const QStringList& texts, const QList<int>& values = {})
{
    for (int i = 0; i < texts.size(); ++i)
    {
        if (i < list->count())
            list->setItemText(i, texts[i]);
        else
            list->addItem(texts[i]);
        if (i < values.size())
            list->setItemData(i, values[i]);
    }
}

// The item whose data is value; none is selected when no item has it.
void SelectByData(QComboBox* list, int value)
{
    list->setCurrentIndex(list->findData(value));
}

// Binds a check box to a boolean setting both ways; partially checked counts as unchecked.
void BindCheckBox(QCheckBox* box, bool value, void (Settings::*setter)(bool), void (Settings::*changed)(bool))
{
    Settings* settings = Settings::Instance();
    box->setChecked(value);
    QObject::connect(box, &QCheckBox::stateChanged, settings,
                     [settings, setter](int state) { (settings->*setter)(state == Qt::Checked); });
    QObject::connect(settings, changed, box, [box](bool newValue) {
        const QSignalBlocker blocker(box);
        box->setChecked(newValue);
    });
}

// Binds a list whose position is the stored value. A position that no item
// has shows no selection and stores nothing.
void BindIndexList(QComboBox* list, int value, void (Settings::*setter)(int), void (Settings::*changed)(int))
{
    Settings* settings = Settings::Instance();
    list->setCurrentIndex(value);
    QObject::connect(list, &QComboBox::currentIndexChanged, settings, [settings, setter](int index) {
        if (index >= 0)
            (settings->*setter)(index);
    });
    QObject::connect(settings, changed, list, [list](int newValue) {
        const QSignalBlocker blocker(list);
        list->setCurrentIndex(newValue);
    });
}

// Binds a list whose items carry the stored values as data.
void BindDataList(QComboBox* list, int value, void (Settings::*setter)(int), void (Settings::*changed)(int))
{
    Settings* settings = Settings::Instance();
    SelectByData(list, value);
    QObject::connect(list, &QComboBox::currentIndexChanged, settings, [settings, setter, list](int index) {
        if (index >= 0)
            (settings->*setter)(list->itemData(index).toInt());
    });
    QObject::connect(settings, changed, list, [list](int newValue) {
        const QSignalBlocker blocker(list);
        SelectByData(list, newValue);
    });
}

// Binds a volume slider: every value it passes is stored, and it shows a
// volume set elsewhere (a revert to the defaults).
void BindSlider(QSlider* slider, int value, void (Settings::*setter)(int), void (Settings::*changed)(int))
{
    Settings* settings = Settings::Instance();
    slider->setValue(value);
    QObject::connect(slider, &QSlider::valueChanged, settings, setter);
    QObject::connect(settings, changed, slider, [slider](int newValue) {
        const QSignalBlocker blocker(slider);
        slider->setValue(newValue);
    });
}

int LanguagePosition(const QString& code)
{
    return std::max<int>(0, LanguageCodes.indexOf(code));
}

// The idle times the list offers: text and minutes.
std::vector<std::pair<QString, int>> MakeIdleTimes()
{
    static const std::pair<const char*, int> sources[] = {
        {QT_TRANSLATE_NOOP("Preferences", "For 1 minute"), 1},
        {QT_TRANSLATE_NOOP("Preferences", "For 2 minutes"), 2},
        {QT_TRANSLATE_NOOP("Preferences", "For 3 minutes"), 3},
        {QT_TRANSLATE_NOOP("Preferences", "For 5 minutes"), 5},
        {QT_TRANSLATE_NOOP("Preferences", "For 10 minutes"), 10},
        {QT_TRANSLATE_NOOP("Preferences", "For 20 minutes"), 20},
        {QT_TRANSLATE_NOOP("Preferences", "For 30 minutes"), 30},
        {QT_TRANSLATE_NOOP("Preferences", "For 1 hour"), 60},
        {QT_TRANSLATE_NOOP("Preferences", "For 1 hour, 30 minutes"), 90},
        {QT_TRANSLATE_NOOP("Preferences", "For 2 hours"), 120},
        {QT_TRANSLATE_NOOP("Preferences", "For 2 hours, 30 minutes"), 150},
        {QT_TRANSLATE_NOOP("Preferences", "For 3 hours"), 180}};
    std::vector<std::pair<QString, int>> times;
    for (const auto& [source, minutes] : sources)
        times.emplace_back(QCoreApplication::translate("Preferences", source), minutes);
    return times;
}
}

Preferences::Preferences(Ui_LumerantClass* form)
    : m_Form(form)
{
    if (!m_Form)
        return;
    Init();
    SetupPreferencesPage();
    SetupSoundPage();
    SetupScreensaverPage();
    SetupUpdateControls();
}

void Preferences::Init()
{
    Settings* settings = Settings::Instance();
    FillList(m_Form->monitorSelectionCombo, ListMonitors());

    QStringList rateTexts = {tr("Maximum (no FPS limit)"), tr("High (60 FPS limit)"), tr("Medium (30 FPS limit)"),
                             tr("Low (20 FPS limit)")};
    QList<int> rateValues = {-1, 0, 1, 2};
    FillList(m_Form->onACPowerCombo, rateTexts, rateValues);
    rateTexts.removeFirst();
    rateValues.removeFirst();
    rateTexts << tr("Minimum (paused)");
    rateValues << 3;
    FillList(m_Form->onBatteryPowerCombo, rateTexts, rateValues);

    FillList(m_Form->periodComboBox,
             {tr("On launch"), tr("Every 5 minutes"), tr("Every 15 minutes"), tr("Every 30 minutes"), tr("Every hour"),
              tr("Every 3 hours"), tr("Every 6 hours"), tr("Every 24 hours"), tr("Every week")});
    FillList(m_Form->cameraTransitionCombo, {tr("Fade to black"), tr("Instant"), tr("Mixed")});
    FillList(m_Form->languageSelectionCombo, LanguageDisplayNames);

    // The label keeps the channel of the start.
    const QStringList version = ApplicationVersion.split(QLatin1Char('.'));
    const QString channel = settings->GetReleaseChannel();
    if (channel == ReleaseChannels.first())
        m_Form->versionLabel->setText(tr("Version %1.%2.%3").arg(version.value(0), version.value(1), version.value(2)));
    else
        m_Form->versionLabel->setText(tr("Version %1.%2.%3.%4 %5")
                                          .arg(version.value(0), version.value(1), version.value(2),
                                               QString::number(Updater::CurrentBuild), channel));

    // The style sheet sizes the button for its text in the language of the start.
    QPushButton* button = m_Form->checkForUpdatesButton;
    button->setProperty("lang", settings->GetLanguageSelection());
    button->style()->unpolish(button);
    button->style()->polish(button);
}

void Preferences::SetupPreferencesPage()
{
    Settings* settings = Settings::Instance();
    BindIndexList(m_Form->monitorSelectionCombo, settings->GetMonitorSelection(), &Settings::SetMonitorSelection,
                  &Settings::MonitorSelectionChanged);

    QRadioButton* const modes[] = {m_Form->opModeWallpaperAndScreensaver, m_Form->opModeWallpaperOnly,
                                   m_Form->opModeScreensaverOnly};
    // Checking one button of the group unchecks the others.
    auto showMode = [modes](int mode) {
        QRadioButton* button = modes[mode == 1 || mode == 2 ? mode : 0];
        const QSignalBlocker blocker(button);
        button->setChecked(true);
    };
    showMode(settings->GetOperationMode());
    for (int mode = 0; mode < 3; ++mode)
    {
        connect(modes[mode], &QRadioButton::toggled, settings, [settings, mode](bool checked) {
            if (checked)
                settings->SetOperationMode(mode);
        });
    }
    connect(settings, &Settings::OperationModeChanged, modes[0], showMode);

    BindCheckBox(m_Form->antialiasingCheckbox, settings->GetAntialiasing(), &Settings::SetAntialiasing,
                 &Settings::AntialiasingChanged);
    BindIndexList(m_Form->cameraTransitionCombo, settings->GetCameraTransitionType(),
                  &Settings::SetCameraTransitionType, &Settings::CameraTransitionTypeChanged);
    BindDataList(m_Form->onACPowerCombo, settings->GetWhenPluggedPower(), &Settings::SetWhenPluggedPower,
                 &Settings::WhenPluggedPowerChanged);
    BindDataList(m_Form->onBatteryPowerCombo, settings->GetWhenOnBatteryPower(), &Settings::SetWhenOnBatteryPower,
                 &Settings::WhenOnBatteryPowerChanged);
    BindCheckBox(m_Form->startAtLoginChecbox, settings->GetStartAtLogin(), &Settings::SetStartAtLogin,
                 &Settings::StartAtLoginChanged);
    BindCheckBox(m_Form->showWindowCheckBox, settings->GetShowWindow(), &Settings::SetShowWindow,
                 &Settings::ShowWindowChanged);
    connect(m_Form->revertToDefaultsButton, &QPushButton::clicked, this, &Preferences::RevertToDefaults);

    // A follow that moves the interval list counts as a change of the
    // interval too: the change date is stored anew (also after a revert).
    QComboBox* period = m_Form->periodComboBox;
    period->setCurrentIndex(settings->GetCyclingPeriodNumber());
    connect(period, &QComboBox::currentIndexChanged, this, [settings](int index) {
        if (index < 0)
            return;
        settings->SetCyclingPeriodNumber(index);
        ProductManager::Instance()->SaveProductChangeDate();
    });
    connect(settings, &Settings::CyclingPeriodNumberChanged, period, &QComboBox::setCurrentIndex);

    QComboBox* language = m_Form->languageSelectionCombo;
    language->setCurrentIndex(LanguagePosition(settings->GetLanguageSelection()));
    connect(language, &QComboBox::currentIndexChanged, settings, [settings](int index) {
        if (index >= 0 && index < LanguageCodes.size())
            settings->SetLanguageSelection(LanguageCodes[index]);
    });
    connect(settings, &Settings::LanguageSelectionChanged, this, &Preferences::ApplyLanguageSelection);
}

void Preferences::SetupSoundPage()
{
    Settings* settings = Settings::Instance();
    BindSlider(m_Form->vwmSlider, settings->GetSoundsVolumeInWallpaperMode(),
               &Settings::SetSoundsVolumeInWallpaperMode, &Settings::SoundsVolumeInWallpaperModeChanged);
    BindSlider(m_Form->vsmSlider, settings->GetSoundsVolumeInScreenSaverMode(),
               &Settings::SetSoundsVolumeInScreenSaverMode, &Settings::SoundsVolumeInScreenSaverModeChanged);
}

void Preferences::SetupScreensaverPage()
{
    Settings* settings = Settings::Instance();
    QComboBox* idle = m_Form->idleTimeoutComboBox;
    // Wallpaper only has no screen saver to wait for.
    connect(settings, &Settings::OperationModeChanged, idle, [idle](int mode) { idle->setEnabled(mode != 1); });

    // Translated once, in the language of the first page.
    static const std::vector<std::pair<QString, int>> idleTimes = MakeIdleTimes();
    for (const auto& [text, minutes] : idleTimes)
        idle->addItem(text, minutes);
    const int stored = settings->GetScreenSaverModeIdleTime();
    int position = idle->findData(stored);
    if (position < 0)
    {
        idle->addItem(tr("For %1 minutes").arg(stored), stored);
        position = idle->count() - 1;
    }
    idle->setCurrentIndex(position);
    idle->setEnabled(settings->GetOperationMode() != 1);
    connect(idle, &QComboBox::currentIndexChanged, settings, [settings, idle](int index) {
        if (index >= 0)
            settings->SetScreenSaverModeIdleTime(idle->itemData(index).toInt());
    });
    // A time the list does not offer leaves it on its entry.
    connect(settings, &Settings::ScreenSaverModeIdleTimeChanged, idle, [idle](int minutes) {
        const int index = idle->findData(minutes);
        if (index >= 0)
            idle->setCurrentIndex(index);
    });

    BindCheckBox(m_Form->requirePasswordCheckBox, settings->GetRequirePassword(), &Settings::SetRequirePassword,
                 &Settings::RequirePasswordChanged);

    QKeySequenceEdit* shortcut = m_Form->shortcutEdit;
    shortcut->setKeySequence(QKeySequence::fromString(settings->GetScreensaverShortcut(), QKeySequence::NativeText));
    connect(shortcut, &QKeySequenceEdit::keySequenceChanged, settings, [settings](const QKeySequence& sequence) {
        settings->SetScreensaverShortcut(sequence.toString(QKeySequence::PortableText));
    });
    connect(settings, &Settings::ScreensaverShortcutChanged, shortcut, [shortcut](const QString& text) {
        const QSignalBlocker blocker(shortcut);
        shortcut->setKeySequence(QKeySequence::fromString(text, QKeySequence::PortableText));
    });

    m_Form->sysScreensaverWarning->hide();
    m_Form->screensaverPreviewButton->hide();
    connect(m_Form->screensaverPreviewButton, &QPushButton::clicked, this,
            [] { ScreensaverController::Instance()->StartScreensaverMode(); });
}

void Preferences::SetupUpdateControls()
{
    Settings* settings = Settings::Instance();
    QCheckBox* automatic = m_Form->autoUpdateCheckbox;
    automatic->setChecked(!settings->GetDisableAutoUpdate());
    connect(automatic, &QCheckBox::stateChanged, settings,
            [settings](int state) { settings->SetDisableAutoUpdate(state != Qt::Checked); });
    connect(settings, &Settings::DisableAutoUpdateChanged, automatic, [automatic](bool disabled) {
        const QSignalBlocker blocker(automatic);
        automatic->setChecked(!disabled);
    });
    connect(m_Form->checkForUpdatesButton, &QPushButton::clicked, this, &Preferences::CheckForUpdatesClicked);
}

void Preferences::RevertToDefaults()
{
    Settings* settings = Settings::Instance();
    settings->SetOpenWelcomeWindow(true);
    settings->SetMonitorSelection(0);
    settings->SetShowApplicationIcons(0);
    settings->SetAntialiasing(true);
    settings->SetCameraTransitionType(2);
    settings->SetWhenPluggedPower(0);
    settings->SetWhenOnBatteryPower(1);
    settings->SetOperationMode(0);
    settings->SetSoundsVolumeInScreenSaverMode(50);
    settings->SetSoundsVolumeInWallpaperMode(0);
    settings->SetScreenSaverModeIdleTime(10);
    settings->SetRequirePassword(true);
    settings->SetDisableAutoUpdate(false);
    settings->SetScreensaverShortcut(QString());
    settings->SetLanguageSelection(QStringLiteral("en"));
    settings->SetReleaseChannel(QStringLiteral("stable"));
    settings->SetShowFPS(false);
    settings->SetShowWindow(true);
    settings->SetCycleWallpapers(true);
    settings->SetCyclingPeriodNumber(1);
    settings->SetPlaylistID(0);
    settings->SetShuffleWallpapers(false);
    settings->SetWallpaperNumber(0);
    settings->SetWallpaperSortingType(0);
    settings->Save();
    emit settings->SettingsReverted();
}

void Preferences::ApplyLanguageSelection(const QString& code)
{
    if (m_Form)
    {
        // An unknown code shows English but stays stored until the user chooses.
        const QSignalBlocker blocker(m_Form->languageSelectionCombo);
        m_Form->languageSelectionCombo->setCurrentIndex(LanguagePosition(code));
    }
    QSettings store;
    if (!store.contains(InstallerLanguageKey))
        return;
    store.setValue(InstallerLanguageKey, code);
    Settings::WriteBack(store, "Preferences::ApplyLanguageSelection");
}

void Preferences::CheckForUpdatesClicked()
{
    // A check without a server would find nothing and call the program up to date.
    if (!Updater::IsServerConfigured())
    {
        if (OverlayDialog* dialog =
                OverlayDialog::Create(tr("Updates are off."), tr("No update server is set."), {tr("OK")}))
            dialog->Show();
        return;
    }
    QPushButton* button = m_Form->checkForUpdatesButton;
    button->setEnabled(false);
    auto* updater = new Updater(button->window());
    connect(
        updater, &Updater::Finished, this,
        [this, updater](Updater::Status status) {
            updater->deleteLater();
            UpdateCheckFinished(status);
        },
        Qt::DirectConnection);
    updater->GetUpdateInfo(true);
}

void Preferences::UpdateCheckFinished(int status)
{
    m_Form->checkForUpdatesButton->setEnabled(true);
    qDebug() << "Update status:" << status;
    if (status == Updater::NoUpdate)
    {
        if (UpdateInstalledScenes(&g_Application))
            return;
        if (OverlayDialog* dialog = OverlayDialog::Create(tr("Lumerant is up to date."), QString(), {tr("OK")}))
            dialog->Show();
    }
    else if (status >= Updater::InfoRequestFailed)
    {
        if (OverlayDialog* dialog =
                OverlayDialog::Create(tr("Can't download updates."), tr("Please try again later."), {tr("OK")}))
            dialog->Show();
    }
    else if (status == Updater::Ok)
    {
        Settings::Instance()->SetForceUpdate(true);
    }
}
