#include "Settings.h"

#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/MessageCapture.h"
#include "SettingsObserver.h"

#include <gtest/gtest.h>

#include <QThread>

#include <string>
#include <thread>
#include <vector>

namespace
{
// Records every notification of the keys it observes, in one shared journal.
class RecordingObserver : public SettingsObserver
{
public:
    RecordingObserver(const std::string& name, std::vector<std::string>& journal)
        : SettingsObserver(Settings::Instance())
        , m_Name(name)
        , m_Journal(journal)
    {
    }

    void SettingsChanged(const std::string& key) override
    {
        m_Journal.push_back(m_Name + ":" + key + "=" + std::to_string(m_Settings->GetBool(key, true)));
        m_Threads.push_back(QThread::currentThread());
    }

    std::vector<QThread*> m_Threads;

private:
    std::string m_Name;
    std::vector<std::string>& m_Journal;
};
}

TEST(Settings, FirstStartHasDefaultsInMemoryAndWritesEveryKeyOnSave)
{
    LumerantTestApp app("settings-defaults");
    Settings* settings = Settings::Instance();
    EXPECT_TRUE(settings->GetOpenWelcomeWindow());
    EXPECT_EQ(settings->GetCameraTransitionType(), 2);
    EXPECT_EQ(settings->GetWhenOnBatteryPower(), 1);
    EXPECT_EQ(settings->GetLanguageSelection(), "en");
    EXPECT_EQ(settings->GetReleaseChannel(), "stable");
    EXPECT_EQ(settings->GetSoundsVolumeInScreenSaverMode(), 50);
    EXPECT_EQ(settings->GetScreenSaverModeIdleTime(), 10);
    EXPECT_TRUE(settings->GetRequirePassword());
    EXPECT_TRUE(settings->GetCycleWallpapers());
    EXPECT_EQ(settings->GetCyclingPeriodNumber(), 1);
    EXPECT_TRUE(settings->GetScreensaverShortcut().isEmpty());
    EXPECT_TRUE(QSettings().allKeys().isEmpty()) << "the defaults reach the file only through Save";

    settings->Save();

    QSettings file(app.ConfigFile(), QSettings::IniFormat);
    EXPECT_EQ(file.allKeys().size(), 26);
    QFile raw(app.ConfigFile());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QString contents = QString::fromUtf8(raw.readAll());
    for (const char* line : {"Antialiasing=true", "StartAtLogin=false", "SoundsVolumeInScreenSaverMode=50",
                             "LanguageSelection=en", "ReleaseChannel=stable", "ScreensaverShortcut=\n"})
        EXPECT_TRUE(contents.contains(QString::fromLatin1(line))) << line;
}

// Values that cannot reach the file are not lost without a trace.
TEST(Settings, WritesThatFailAreLoggedWithTheirReason)
{
    LumerantTestApp app("settings-unwritable");
    const QString file = QSettings().fileName();
    ASSERT_TRUE(QDir().mkpath(file)) << "the settings file is a folder";
    Settings* settings = Settings::Instance();
    MessageCapture capture;

    settings->SetStringValue("Uncached", "x");
    settings->GetIntValue("Missing", 3);
    settings->Save();
    for (const char* function : {"WriteByName", "ReadByName", "Save"})
    {
        EXPECT_EQ(MessageCapture::Containing({QString(function) + " : Can't write", file, "it is a folder"}).size(), 1)
            << function << "\n" << MessageCapture::Messages().join('\n').toStdString();
    }
}

TEST(Settings, MigratesProductSelectionKeysToTheRoot)
{
    LumerantTestApp app("settings-migration");
    {
        QSettings old;
        old.setValue("PlaylistID", 5);
        old.beginGroup("Product Selection");
        old.setValue("playlistID", 3);
        old.setValue("ShuffleWallpapers", "true");
        old.setValue("PSSelectedTags", QStringList{"winter"});
    }

    Settings* settings = Settings::Instance();

    QSettings file;
    EXPECT_EQ(file.value("PlaylistID").toInt(), 3);
    EXPECT_EQ(file.value("ShuffleWallpapers").toString(), "true");
    EXPECT_FALSE(file.contains("Product Selection/playlistID"));
    EXPECT_FALSE(file.contains("Product Selection/ShuffleWallpapers"));
    EXPECT_TRUE(file.contains("Product Selection/PSSelectedTags")) << "other catalogue values stay in the group";
    EXPECT_EQ(settings->GetPlaylistID(), 3);
    EXPECT_TRUE(settings->GetShuffleWallpapers());

    Settings::MigrateProductSelectionKeys();
    EXPECT_EQ(QSettings().value("PlaylistID").toInt(), 3) << "a second run finds nothing to move";
}

TEST(Settings, SettingAnEqualValueHasNoEffect)
{
    LumerantTestApp app("settings-equal");
    QSettings().setValue("Antialiasing", "true");
    QSettings().setValue("ReleaseChannel", "stable");
    Settings* settings = Settings::Instance();
    int changes = 0;
    QObject::connect(settings, &Settings::SettingsChanged, [&changes] { ++changes; });

    settings->SetAntialiasing(true);
    settings->SetBool("Antialiasing", true);
    settings->SetReleaseChannel("stable");
    settings->SetScreenSaverModeIdleTime(10);
    EXPECT_EQ(changes, 0);

    QStringList announced;
    QObject::connect(settings, &Settings::ReleaseChannelChanged,
                     [&announced](const QString& value) { announced.append(value); });
    settings->SetReleaseChannel("Stable");
    EXPECT_EQ(announced, QStringList{"Stable"}) << "the comparison is case-sensitive";
    EXPECT_EQ(changes, 1);
}

TEST(Settings, OwnSignalThenObserversThroughSettingsChangedInRegistrationOrder)
{
    LumerantTestApp app("settings-order");
    Settings* settings = Settings::Instance();
    std::vector<std::string> journal;
    QObject::connect(settings, &Settings::AntialiasingChanged,
                     [&journal](bool value) { journal.push_back("AntialiasingChanged=" + std::to_string(value)); });
    QObject::connect(settings, &Settings::SettingsChanged, [&journal](const QString& name, const QVariant& value) {
        journal.push_back("SettingsChanged:" + name.toStdString() + "=" + value.toString().toStdString());
    });
    RecordingObserver first("first", journal);
    RecordingObserver second("second", journal);
    settings->AddObserver(&first, "Antialiasing", false);
    settings->AddObserver(&second, "Antialiasing", false);
    settings->AddObserver(&first, "Antialiasing", false);

    settings->SetBool("Antialiasing", false);

    // The observers are told by the first listener of SettingsChanged, which
    // the store connects when it is created, so before this test's listener.
    const std::vector<std::string> expected = {"AntialiasingChanged=0", "first:Antialiasing=0",
                                               "second:Antialiasing=0", "first:Antialiasing=0",
                                               "SettingsChanged:Antialiasing=false"};
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(QSettings().contains("Antialiasing")) << "cached keys reach the file only through Save";
}

TEST(Settings, ByNameWritesOfCachedKeysGoThroughTheProperty)
{
    LumerantTestApp app("settings-property");
    Settings* settings = Settings::Instance();

    settings->SetInt("CycleWallpapers", 0);
    EXPECT_FALSE(settings->GetCycleWallpapers());
    settings->SetString("ScreenSaverModeIdleTime", "25");
    EXPECT_EQ(settings->GetScreenSaverModeIdleTime(), 25);
    EXPECT_TRUE(settings->setProperty("PlaylistID", 7));
    EXPECT_EQ(settings->GetPlaylistID(), 7);
    EXPECT_EQ(settings->property("PlaylistID").toInt(), 7);
}

TEST(Settings, CachedReadsIgnoreTheDefaultAndNeverWrite)
{
    LumerantTestApp app("settings-cached-read");
    Settings* settings = Settings::Instance();
    EXPECT_TRUE(settings->GetBool("RequirePassword", false));
    EXPECT_EQ(settings->GetInt("SoundsVolumeInScreenSaverMode", 3), 50);
    EXPECT_EQ(settings->GetString("LanguageSelection", "fr"), "en");
    EXPECT_TRUE(QSettings().allKeys().isEmpty());
}

TEST(Settings, ReadOfAMissingUncachedKeyStoresItsDefault)
{
    LumerantTestApp app("settings-uncached-read");
    Settings* settings = Settings::Instance();
    EXPECT_EQ(settings->GetString("Tarnwick_Mode", "day"), "day");
    EXPECT_EQ(QSettings().value("Tarnwick_Mode").toString(), "day");
    EXPECT_EQ(settings->GetString("Tarnwick_Mode", "night"), "day");
    EXPECT_FLOAT_EQ(settings->GetFloat("Tarnwick_Speed", 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(settings->GetFloat("Tarnwick_Speed", 3.0f), 1.5f);
    EXPECT_EQ(settings->GetInt("Tarnwick_Count", 4), 4);
    EXPECT_FALSE(settings->GetBool("Tarnwick_Sound", false));
    EXPECT_FALSE(QSettings().value("Tarnwick_Sound").toBool());
}

TEST(Settings, WritesOfUncachedKeysReachTheFileAndAlwaysNotify)
{
    LumerantTestApp app("settings-uncached-write");
    Settings* settings = Settings::Instance();
    std::vector<std::string> journal;
    RecordingObserver observer("observer", journal);
    settings->AddObserver(&observer, "Tarnwick_Sound", false);

    settings->SetBool("Tarnwick_Sound", true);
    settings->SetBool("Tarnwick_Sound", true);

    EXPECT_EQ(QSettings().value("Tarnwick_Sound").toString(), "true");
    EXPECT_EQ(journal, (std::vector<std::string>{"observer:Tarnwick_Sound=1", "observer:Tarnwick_Sound=1"}));
}

TEST(Settings, ObserversOfChangesMadeOnAnotherThreadAreToldOnTheGuiThreadInOrder)
{
    LumerantTestApp app("settings-threads");
    Settings* settings = Settings::Instance();
    std::vector<std::string> journal;
    RecordingObserver observer("observer", journal);
    settings->AddObserver(&observer, "ShowFPS", false);
    settings->AddObserver(&observer, "Antialiasing", false);

    std::thread worker([settings] {
        settings->SetBool("ShowFPS", true);
        settings->SetBool("Antialiasing", false);
        settings->SetBool("ShowFPS", false);
    });
    worker.join();
    EXPECT_TRUE(journal.empty()) << "nothing is told on the worker thread";
    EXPECT_FALSE(settings->GetShowFPS()) << "the values are in place at once";

    QCoreApplication::processEvents();
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[0].substr(0, 17), "observer:ShowFPS=");
    EXPECT_EQ(journal[1], "observer:Antialiasing=0");
    EXPECT_EQ(journal[2], "observer:ShowFPS=0");
    for (QThread* thread : observer.m_Threads)
        EXPECT_EQ(thread, QThread::currentThread());
}

TEST(Settings, StoredTextValuesAreConvertedOnEveryRead)
{
    LumerantTestApp app("settings-conversion");
    {
        QSettings stored;
        stored.setValue("ShowWindow", "FALSE");
        stored.setValue("MonitorSelection", "two");
        stored.setValue("OperationMode", "2");
    }
    Settings* settings = Settings::Instance();
    EXPECT_FALSE(settings->GetShowWindow());
    EXPECT_EQ(settings->GetMonitorSelection(), 0);
    EXPECT_EQ(settings->GetOperationMode(), 2);

    settings->Save();
    EXPECT_EQ(QSettings().value("MonitorSelection").toString(), "two") << "Save writes the value in the form read";
}
