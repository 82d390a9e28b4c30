// The three pages bound to the settings: what they show of a stored setting,
// what a user change stores, how they follow a change made elsewhere, and the
// revert to the defaults.

#include "PreferencesTest.h"

#include <QSignalSpy>

#include <functional>

TEST_F(PreferencesTest, ShowsEveryStoredValueAndBuildingWritesNothing)
{
    const QVariantMap stored = {
        {"MonitorSelection", 1},        {"OperationMode", 2},
        {"Antialiasing", false},        {"CameraTransitionType", 1},
        {"WhenPluggedPower", -1},       {"WhenOnBatteryPower", 3},
        {"StartAtLogin", true},         {"ShowWindow", false},
        {"CyclingPeriodNumber", 4},     {"LanguageSelection", "fr"},
        {"DisableAutoUpdate", true},    {"ScreenSaverModeIdleTime", 30},
        {"RequirePassword", false},     {"ScreensaverShortcut", "Ctrl+Shift+S"},
        {"SoundsVolumeInWallpaperMode", 20}, {"SoundsVolumeInScreenSaverMode", 70},
    };
    Store(stored);
    QSignalSpy changes(S(), &Settings::SettingsChanged);
    Build();
    EXPECT_EQ(0, changes.count()) << "building the pages stores nothing";
    EXPECT_EQ(QSettings().allKeys().size(), stored.size());

    Ui_LumerantClass& form = Form();
    EXPECT_EQ(1, form.monitorSelectionCombo->currentIndex());
    EXPECT_TRUE(form.opModeScreensaverOnly->isChecked());
    EXPECT_FALSE(form.opModeWallpaperAndScreensaver->isChecked());
    EXPECT_FALSE(form.antialiasingCheckbox->isChecked());
    EXPECT_EQ("Instant", form.cameraTransitionCombo->currentText());
    EXPECT_EQ("Maximum (no FPS limit)", form.onACPowerCombo->currentText());
    EXPECT_EQ("Minimum (paused)", form.onBatteryPowerCombo->currentText());
    EXPECT_TRUE(form.startAtLoginChecbox->isChecked());
    EXPECT_FALSE(form.showWindowCheckBox->isChecked());
    EXPECT_EQ("Every hour", form.periodComboBox->currentText());
    EXPECT_EQ("Français", form.languageSelectionCombo->currentText());
    EXPECT_FALSE(form.autoUpdateCheckbox->isChecked());
    EXPECT_EQ("For 30 minutes", form.idleTimeoutComboBox->currentText());
    EXPECT_TRUE(form.idleTimeoutComboBox->isEnabled());
    EXPECT_FALSE(form.requirePasswordCheckBox->isChecked());
    EXPECT_EQ("Ctrl+Shift+S", form.shortcutEdit->keySequence().toString(QKeySequence::PortableText));
    EXPECT_EQ(20, form.vwmSlider->value());
    EXPECT_EQ(70, form.vsmSlider->value());
    EXPECT_TRUE(form.sysScreensaverWarning->isHidden());
    EXPECT_TRUE(form.screensaverPreviewButton->isHidden());

    EXPECT_EQ(12, form.idleTimeoutComboBox->count());
    EXPECT_EQ(9, form.periodComboBox->count());
    EXPECT_EQ(5, form.languageSelectionCombo->count());
}

// Each control both ways: a user change stores through the setter, and a
// change of the setting elsewhere is shown.
TEST_F(PreferencesTest, UserChangesAreStoredAndChangesElsewhereShown)
{
    Build();
    Ui_LumerantClass& form = Form();
    struct Case
    {
        const char* name;
        std::function<void()> userChange;
        std::function<QVariant()> stored;
        QVariant expectedStored;
        std::function<void()> changeElsewhere;
        std::function<QVariant()> shown;
        QVariant expectedShown;
    };
    const Case cases[] = {
        {"monitor", [&] { form.monitorSelectionCombo->setCurrentIndex(1); }, [] { return S()->GetMonitorSelection(); },
         1, [] { S()->SetMonitorSelection(0); }, [&] { return form.monitorSelectionCombo->currentIndex(); }, 0},
        {"mode", [&] { form.opModeWallpaperOnly->click(); }, [] { return S()->GetOperationMode(); }, 1,
         [] { S()->SetOperationMode(2); }, [&] { return form.opModeScreensaverOnly->isChecked(); }, true},
        {"antialiasing", [&] { form.antialiasingCheckbox->click(); }, [] { return S()->GetAntialiasing(); }, false,
         [] { S()->SetAntialiasing(true); }, [&] { return form.antialiasingCheckbox->isChecked(); }, true},
        {"transition", [&] { form.cameraTransitionCombo->setCurrentIndex(0); },
         [] { return S()->GetCameraTransitionType(); }, 0, [] { S()->SetCameraTransitionType(1); },
         [&] { return form.cameraTransitionCombo->currentText(); }, "Instant"},
        {"on AC", [&] { form.onACPowerCombo->setCurrentIndex(0); }, [] { return S()->GetWhenPluggedPower(); }, -1,
         [] { S()->SetWhenPluggedPower(2); }, [&] { return form.onACPowerCombo->currentText(); },
         "Low (20 FPS limit)"},
        {"on battery", [&] { form.onBatteryPowerCombo->setCurrentIndex(3); },
         [] { return S()->GetWhenOnBatteryPower(); }, 3, [] { S()->SetWhenOnBatteryPower(0); },
         [&] { return form.onBatteryPowerCombo->currentText(); }, "High (60 FPS limit)"},
        {"start at login", [&] { form.startAtLoginChecbox->click(); }, [] { return S()->GetStartAtLogin(); }, true,
         [] { S()->SetStartAtLogin(false); }, [&] { return form.startAtLoginChecbox->isChecked(); }, false},
        {"show window", [&] { form.showWindowCheckBox->click(); }, [] { return S()->GetShowWindow(); }, false,
         [] { S()->SetShowWindow(true); }, [&] { return form.showWindowCheckBox->isChecked(); }, true},
        {"interval", [&] { form.periodComboBox->setCurrentIndex(8); }, [] { return S()->GetCyclingPeriodNumber(); },
         8, [] { S()->SetCyclingPeriodNumber(0); }, [&] { return form.periodComboBox->currentText(); },
         "On launch"},
        {"language", [&] { form.languageSelectionCombo->setCurrentIndex(3); },
         [] { return S()->GetLanguageSelection(); }, "ru", [] { S()->SetLanguageSelection("zh_CN"); },
         [&] { return form.languageSelectionCombo->currentIndex(); }, 4},
        {"automatic updates", [&] { form.autoUpdateCheckbox->click(); }, [] { return S()->GetDisableAutoUpdate(); },
         true, [] { S()->SetDisableAutoUpdate(false); }, [&] { return form.autoUpdateCheckbox->isChecked(); }, true},
        {"idle time", [&] { form.idleTimeoutComboBox->setCurrentIndex(7); },
         [] { return S()->GetScreenSaverModeIdleTime(); }, 60, [] { S()->SetScreenSaverModeIdleTime(180); },
         [&] { return form.idleTimeoutComboBox->currentText(); }, "For 3 hours"},
        {"password", [&] { form.requirePasswordCheckBox->click(); }, [] { return S()->GetRequirePassword(); }, false,
         [] { S()->SetRequirePassword(true); }, [&] { return form.requirePasswordCheckBox->isChecked(); }, true},
        {"shortcut", [&] { form.shortcutEdit->setKeySequence(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L)); },
         [] { return S()->GetScreensaverShortcut(); }, "Ctrl+Alt+L", [] { S()->SetScreensaverShortcut("Meta+F5"); },
         [&] { return form.shortcutEdit->keySequence().toString(QKeySequence::PortableText); }, "Meta+F5"},
        {"wallpaper volume", [&] { form.vwmSlider->setValue(35); },
         [] { return S()->GetSoundsVolumeInWallpaperMode(); }, 35, [] { S()->SetSoundsVolumeInWallpaperMode(5); },
         [&] { return form.vwmSlider->value(); }, 5},
        {"screen saver volume", [&] { form.vsmSlider->setValue(90); },
         [] { return S()->GetSoundsVolumeInScreenSaverMode(); }, 90,
         [] { S()->SetSoundsVolumeInScreenSaverMode(15); }, [&] { return form.vsmSlider->value(); }, 15},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.userChange();
        EXPECT_EQ(c.expectedStored, c.stored());
        c.changeElsewhere();
        EXPECT_EQ(c.expectedShown, c.shown());
    }
}

TEST_F(PreferencesTest, FrameRateListsSelectByTheirValues)
{
    Store({{"WhenPluggedPower", 3}, {"WhenOnBatteryPower", -1}});
    Build();
    Ui_LumerantClass& form = Form();
    EXPECT_EQ(-1, form.onACPowerCombo->currentIndex()) << "the AC list offers no pause";
    EXPECT_EQ(-1, form.onBatteryPowerCombo->currentIndex()) << "the battery list offers no unlimited rate";
    EXPECT_EQ(-1, form.onACPowerCombo->findData(3));

    // A value set elsewhere that no entry has clears the selection and stays stored.
    form.onACPowerCombo->setCurrentIndex(1);
    S()->SetWhenPluggedPower(7);
    EXPECT_EQ(-1, form.onACPowerCombo->currentIndex());
    EXPECT_EQ(7, S()->GetWhenPluggedPower());
}

TEST_F(PreferencesTest, OperationModeWallpaperOnlyDisablesTheIdleTimeList)
{
    Store({{"OperationMode", 1}});
    Build();
    QComboBox* idle = Form().idleTimeoutComboBox;
    EXPECT_FALSE(idle->isEnabled());
    Form().opModeWallpaperAndScreensaver->click();
    EXPECT_TRUE(idle->isEnabled());
    S()->SetOperationMode(1);
    EXPECT_FALSE(idle->isEnabled());
    EXPECT_TRUE(Form().opModeWallpaperOnly->isChecked());
    // An unknown mode shows the first button and is not stored over.
    S()->SetOperationMode(9);
    EXPECT_TRUE(Form().opModeWallpaperAndScreensaver->isChecked());
    EXPECT_EQ(9, S()->GetOperationMode());
}

TEST_F(PreferencesTest, IdleTimeOutsideTheListGetsItsOwnEntry)
{
    Store({{"ScreenSaverModeIdleTime", 45}});
    Build();
    QComboBox* idle = Form().idleTimeoutComboBox;
    ASSERT_EQ(13, idle->count());
    EXPECT_EQ(12, idle->currentIndex());
    EXPECT_EQ("For 45 minutes", idle->currentText());
    EXPECT_EQ(45, idle->currentData().toInt());

    // Another time that is not offered leaves the list where it is.
    idle->setCurrentIndex(2);
    S()->SetScreenSaverModeIdleTime(7);
    EXPECT_EQ(2, idle->currentIndex());
    EXPECT_EQ(7, S()->GetScreenSaverModeIdleTime());
}

TEST_F(PreferencesTest, ShortcutIsStoredAsPortableTextAndClearedAsEmpty)
{
    Build();
    ShowAndWait(*m_Window);
    QKeySequenceEdit* edit = Form().shortcutEdit;
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    // The editor reports the sequence once the keys are released for a moment.
    EXPECT_TRUE(QTest::qWaitFor([] { return !S()->GetScreensaverShortcut().isEmpty(); }, 5000));
    EXPECT_EQ("Ctrl+Shift+S", S()->GetScreensaverShortcut());
    edit->clear();
    EXPECT_EQ("", S()->GetScreensaverShortcut());
}

TEST_F(PreferencesTest, VersionLabelNamesTheBuildOutsideTheStableChannel)
{
    const struct
    {
        const char* channel;
        const char* label;
    } cases[] = {{"stable", "Version 1.6.0"}, {"beta", "Version 1.6.0.539 beta"}, {"Stable", "Version 1.6.0.539 Stable"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.channel);
        S()->SetReleaseChannel(c.channel);
        Build();
        EXPECT_EQ(c.label, Form().versionLabel->text());
    }
}

TEST_F(PreferencesTest, UpdateButtonCarriesTheLanguageOfTheStart)
{
    Store({{"LanguageSelection", "fr"}});
    Build();
    EXPECT_EQ("fr", Form().checkForUpdatesButton->property("lang").toString());
    S()->SetLanguageSelection("de");
    EXPECT_EQ("fr", Form().checkForUpdatesButton->property("lang").toString());
}

TEST_F(PreferencesTest, UnknownLanguageShowsEnglishAndStoresNothing)
{
    Store({{"LanguageSelection", "pt_BR"}});
    Build();
    EXPECT_EQ("English", Form().languageSelectionCombo->currentText());
    EXPECT_EQ("pt_BR", S()->GetLanguageSelection());
    S()->SetLanguageSelection("xx");
    EXPECT_EQ("English", Form().languageSelectionCombo->currentText());
    EXPECT_EQ("xx", S()->GetLanguageSelection()) << "showing English stores nothing";
}

TEST_F(PreferencesTest, ChosenLanguageReachesTheInstallerOnlyWhereItHasOne)
{
    for (bool installerHasLanguage : {false, true})
    {
        SCOPED_TRACE(installerHasLanguage);
        QSettings().clear();
        if (installerHasLanguage)
            Store({{Preferences::InstallerLanguageKey, "en"}});
        S()->SetLanguageSelection("en");
        Build();
        Form().languageSelectionCombo->setCurrentIndex(1);
        EXPECT_EQ("de", S()->GetLanguageSelection());
        QSettings settings;
        EXPECT_EQ(installerHasLanguage, settings.contains(Preferences::InstallerLanguageKey));
        if (installerHasLanguage)
        {
            EXPECT_EQ("de", settings.value(Preferences::InstallerLanguageKey).toString());
        }
    }
}

TEST_F(PreferencesTest, RevertStoresTheDefaultsAndKeepsWhatIsNotReverted)
{
    const QVariantMap kept = {
        {"StartAtLogin", true},
        {"ForceUpdate", true},
        {"ClearLogOnStartup", true},
        {"EnableAnalytics", true},
        {"MainWindowGeometry", QByteArray("geometry")},
        {"UpdateServerHost", "updates.example"},
        {"ContentStoreHost", "store.example"},
    };
    Store(kept);
    Store({{"CyclingPeriodNumber", 4}, {"ShowFPS", true}, {"OperationMode", 2}, {"LanguageSelection", "de"},
           {"ReleaseChannel", "beta"}, {"ScreenSaverModeIdleTime", 60}, {"ScreensaverShortcut", "Ctrl+K"},
           {"SoundsVolumeInWallpaperMode", 80}, {"SoundsVolumeInScreenSaverMode", 10}, {"PlaylistID", 4},
           {"RequirePassword", false}, {"WallpaperSortingType", 2}});
    Build();

    QVariantMap fileAtRevert;
    QObject::connect(S(), &Settings::SettingsReverted, [&fileAtRevert] {
        QSettings settings;
        for (const QString& key : settings.allKeys())
            fileAtRevert[key] = settings.value(key);
    });
    Form().revertToDefaultsButton->click();

    const QVariantMap defaults = {
        {"OpenWelcomeWindow", true}, {"MonitorSelection", 0}, {"ShowApplicationIcons", 0}, {"Antialiasing", true},
        {"CameraTransitionType", 2}, {"WhenPluggedPower", 0}, {"WhenOnBatteryPower", 1}, {"OperationMode", 0},
        {"SoundsVolumeInScreenSaverMode", 50}, {"SoundsVolumeInWallpaperMode", 0}, {"ScreenSaverModeIdleTime", 10},
        {"RequirePassword", true}, {"DisableAutoUpdate", false}, {"ScreensaverShortcut", ""},
        {"LanguageSelection", "en"}, {"ReleaseChannel", "stable"}, {"ShowFPS", false}, {"ShowWindow", true},
        {"CycleWallpapers", true}, {"CyclingPeriodNumber", 1}, {"PlaylistID", 0}, {"ShuffleWallpapers", false},
        {"WallpaperNumber", 0}, {"WallpaperSortingType", 0},
    };
    ASSERT_EQ(24, defaults.size());
    ASSERT_FALSE(fileAtRevert.isEmpty()) << "the reverted signal comes after the store is written";
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        EXPECT_EQ(it.value().toString(), fileAtRevert.value(it.key()).toString()) << it.key().toStdString();
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        EXPECT_EQ(it.value().toString(), fileAtRevert.value(it.key()).toString()) << it.key().toStdString();
    EXPECT_TRUE(fileAtRevert.contains("Product Selection/ProductChangeDate"))
        << "the interval changed, so its start is stored anew: " << QStringList(fileAtRevert.keys()).join(' ').toStdString();

    Ui_LumerantClass& form = Form();
    EXPECT_TRUE(form.startAtLoginChecbox->isChecked());
    EXPECT_EQ("Every 5 minutes", form.periodComboBox->currentText());
    EXPECT_TRUE(form.opModeWallpaperAndScreensaver->isChecked());
    EXPECT_EQ("English", form.languageSelectionCombo->currentText());
    EXPECT_EQ("For 10 minutes", form.idleTimeoutComboBox->currentText());
    EXPECT_TRUE(form.requirePasswordCheckBox->isChecked());
    EXPECT_TRUE(form.shortcutEdit->keySequence().isEmpty());
    EXPECT_EQ(50, form.vsmSlider->value());
    EXPECT_EQ(0, form.vwmSlider->value());
}
