// What the program loads before its first line runs, as the dynamic loader
// lists it: what only a later feature needs waits for that feature.
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

TEST(StartupLibraries, ThePreviewMediaLibrariesWaitForTheFirstPreview)
{
    QProcess loader;
    loader.start(QStringLiteral("/lib64/ld-linux-x86-64.so.2"),
                 {QStringLiteral("--list"), QString::fromStdString(TestPaths::BinDir() + "/Lumerant")});
    ASSERT_TRUE(loader.waitForFinished(30000));
    ASSERT_EQ(0, loader.exitCode()) << loader.readAllStandardError().toStdString();
    const QString listed = QString::fromLocal8Bit(loader.readAllStandardOutput());
    ASSERT_TRUE(listed.contains(QLatin1String("libQt6Widgets"))) << listed.toStdString();
    for (const char* library : {"libQt6Multimedia", "libpulse", "libsndfile"})
        EXPECT_FALSE(listed.contains(QLatin1String(library))) << library << " is loaded at start";
}
