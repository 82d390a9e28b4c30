// The main program's crash-reporting set-up: the installation id and the
// custom entries the client registers.

#include "CrashGenerationServer.h"
#include "CrashReporting.h"
#include "CrashTestSupport.h"
#include "RecordingListener.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSettings>

using namespace CrashTest;

namespace
{
QVariant StoredId()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Orvella", "Lumerant");
    return settings.value("Data/uid");
}

void StoreId(const QString& id)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Orvella", "Lumerant");
    settings.setValue("Data/uid", id);
}
}

TEST(CrashReporting, InstallationIdIsMadeOnceAndThenKept)
{
    Environment environment;
    QCoreApplication::setOrganizationName("Orvella");
    QCoreApplication::setApplicationName("Lumerant");

    const QString made = GetInstallationId();
    EXPECT_TRUE(QRegularExpression("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$")
                    .match(made)
                    .hasMatch())
        << made.toStdString();
    EXPECT_EQ(made, StoredId().toString());
    EXPECT_EQ(made, GetInstallationId());

    StoreId("{kept-as-it-is}");
    EXPECT_EQ("{kept-as-it-is}", GetInstallationId());
    StoreId("");
    const QString replaced = GetInstallationId();
    EXPECT_EQ(38, replaced.size());
    EXPECT_NE(made, replaced);
}

TEST(CrashReporting, ClientRegistersTheApplicationsIdentity)
{
    Environment environment;
    QCoreApplication::setOrganizationName("Orvella");
    QCoreApplication::setApplicationName("Lumerant");
    QCoreApplication::setApplicationVersion("1.6.0");
    StoreId("{6a1f0c3e-2b4d-4c8e-9f70-1d2e3f405162}");

    RecordingListener listener;
    CrashGenerationServer server(environment.SocketPath(), environment.CrashFolder(), listener);
    ASSERT_TRUE(server.Start());
    int exitCode = -1;
    const pid_t pid = ForkCrashingChild(CrashKind::RequestedDump, [] { return InitCrashReporting(); });
    WaitForChild(pid, exitCode);
    EXPECT_EQ(0, exitCode);

    ASSERT_EQ(1u, listener.Connected().size());
    const ExceptionHandler::CustomInfo expected = {
        {"product", "Lumerant"}, {"version", "1.6.0"}, {"userid", "{6a1f0c3e-2b4d-4c8e-9f70-1d2e3f405162}"}};
    EXPECT_EQ(expected, listener.Connected()[0].customInfo);
}
