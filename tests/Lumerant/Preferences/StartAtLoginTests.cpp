// "Automatically start at login": the desktop's login start entry of the
// updater comes and goes with the preference, names the updater of this
// build, and the desktop's validator accepts it.

#include "PreferencesTest.h"

#include "LoginStart.h"
#include "TestPaths.h"

#include <QFile>

#include <cstdlib>

namespace
{
QString EntryFile()
{
    return QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) +
           QStringLiteral("/autostart/example.orvella.Lumerant.Updater.desktop");
}

QByteArray ReadEntry()
{
    QFile file(EntryFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray ExpectedExec()
{
    return "\nExec=\"" + QByteArray::fromStdString(TestPaths::BinDir()) + "/LumerantUpdater\"\n";
}
}

TEST_F(PreferencesTest, TheLoginStartEntryComesAndGoesWithThePreference)
{
    Store({{"StartAtLogin", false}});
    Build();
    FollowStartAtLogin(S());
    EXPECT_FALSE(QFile::exists(EntryFile()));

    Form().startAtLoginChecbox->click();
    ASSERT_TRUE(S()->GetStartAtLogin());
    const QByteArray entry = ReadEntry();
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains(ExpectedExec())) << entry.toStdString();
    const std::string validate = "desktop-file-validate '" + EntryFile().toStdString() + "' >&2";
    EXPECT_EQ(0, std::system(validate.c_str()));

    Form().startAtLoginChecbox->click();
    EXPECT_FALSE(S()->GetStartAtLogin());
    EXPECT_FALSE(QFile::exists(EntryFile()));
}

TEST_F(PreferencesTest, AtStartTheEntryFollowsTheStoredPreference)
{
    // On: an entry a moved program left behind names this build's updater again.
    Store({{"StartAtLogin", true}});
    QDir().mkpath(QFileInfo(EntryFile()).absolutePath());
    {
        QFile stale(EntryFile());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("[Desktop Entry]\nType=Application\nName=Lumerant Updater\nExec=\"/old/place/LumerantUpdater\"\n");
    }
    FollowStartAtLogin(S());
    EXPECT_TRUE(ReadEntry().contains(ExpectedExec())) << ReadEntry().toStdString();

    // Off: the entry goes.
    Settings::ReleaseInstance();
    Store({{"StartAtLogin", false}});
    FollowStartAtLogin(S());
    EXPECT_FALSE(QFile::exists(EntryFile()));
}
