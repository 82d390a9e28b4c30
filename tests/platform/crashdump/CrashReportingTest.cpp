// The main program's crash-reporting set-up: the installation id and the
// custom entries the client registers.

#include "CrashDumpSocket.h"
#include "CrashGenerationServer.h"
#include "CrashHandlerLauncher.h"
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

void Store(const QString& key, const QVariant& value)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Orvella", "Lumerant");
    settings.setValue(key, value);
}

void StoreId(const QString& id)
{
    Store("Data/uid", id);
}

// Ends the crash handler serving socketPath (the one a crashed child started,
// left without its program), once it serves.
void EndServingHandler(const std::string& socketPath)
{
    ASSERT_TRUE(WaitUntil([&] { return CrashHandlerLauncher::IsServed(socketPath); }));
    const int fd = CrashDumpSocket::Connect(socketPath.c_str());
    ASSERT_GE(fd, 0);
    ucred handler;
    const bool known = CrashDumpSocket::PeerCredentials(fd, handler);
    close(fd);
    ASSERT_TRUE(known);
    kill(handler.pid, SIGTERM);
    EXPECT_TRUE(WaitUntil([&] { return !CrashHandlerLauncher::IsServed(socketPath); }));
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

TEST(CrashReporting, WithoutCrashHandlerTheDumpGoesToTheDumpFolder)
{
    Environment environment;
    QCoreApplication::setOrganizationName("Orvella");
    QCoreApplication::setApplicationName("Lumerant");
    struct Case
    {
        QVariant workingDir;
        std::string dumpFolder;
    };
    const Case cases[] = {{QString::fromStdString(environment.workFolder), environment.CrashFolder()},
                          {QVariant(), environment.tempFolder}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.dumpFolder);
        Store("WorkingDir", test.workingDir);
        int exitCode = 0;
        const pid_t pid = ForkCrashingChild(CrashKind::NullWrite, [] { return InitCrashReporting(); });
        EXPECT_EQ(SIGSEGV, WaitForChild(pid, exitCode));
        const std::vector<std::string> dumps = Environment::FilesIn(test.dumpFolder);
        ASSERT_EQ(1u, dumps.size());
        const MinidumpReader reader(ReadFile(dumps[0]));
        EXPECT_EQ(static_cast<uint32_t>(SIGSEGV), reader.ExceptionRecord().code);
        EXPECT_EQ(static_cast<uint32_t>(pid), reader.Threads().at(0).threadId);
    }
}

// The program starts its crash handler and goes on without waiting for it: a
// crash right after crash reporting is set up, while the handler is still
// coming up, and one after it serves, each leave exactly one dump of the
// crash in the dump folder; the handler, once up, writes it itself.
TEST(CrashReporting, ACrashRightAfterTheStartIsDumpedWhetherTheHandlerServesYetOrNot)
{
    Environment environment;
    QCoreApplication::setOrganizationName("Orvella");
    QCoreApplication::setApplicationName("Lumerant");
    // For the program (this process's settings stay in the folder where they
    // were first looked for) and for the handler it starts.
    Store("WorkingDir", QString::fromStdString(environment.workFolder));
    QSettings(QString::fromStdString(environment.configFolder) + "/Orvella/Lumerant.conf", QSettings::IniFormat)
        .setValue("WorkingDir", QString::fromStdString(environment.workFolder));
    for (const bool handlerServing : {false, true})
    {
        SCOPED_TRACE(handlerServing ? "the handler serves" : "the handler is coming up");
        int exitCode = 0;
        const pid_t pid = ForkCrashingChild(CrashKind::NullWrite, [&] {
            // The test program lies beside the crash handler program, as the program does.
            StartCrashHandler();
            std::unique_ptr<ExceptionHandler> client = InitCrashReporting();
            if (handlerServing)
                WaitUntil([&] { return CrashHandlerLauncher::IsServed(environment.SocketPath()); });
            return client;
        });
        // The crashed child ends once its dump is written, by whichever side.
        EXPECT_EQ(SIGSEGV, WaitForChild(pid, exitCode));
        const std::string handlerLog = environment.workFolder + "/CrashHandler.log";
        if (handlerServing)
        {
            // The handler names the dump in its log after its client saw it written.
            EXPECT_TRUE(WaitUntil([&] {
                const std::vector<std::string> written = environment.Dumps();
                return written.size() == 1
                    && ReadFile(handlerLog).find(std::filesystem::path(written[0]).filename().string())
                    != std::string::npos;
            })) << ReadFile(handlerLog);
        }
        EndServingHandler(environment.SocketPath());

        const std::vector<std::string> dumps = environment.Dumps();
        ASSERT_EQ(1u, dumps.size());
        const MinidumpReader reader(ReadFile(dumps[0]));
        EXPECT_EQ(static_cast<uint32_t>(SIGSEGV), reader.ExceptionRecord().code);
        EXPECT_EQ(static_cast<uint32_t>(pid), reader.ExceptionRecord().threadId);
        std::filesystem::remove(dumps[0]);
    }
}
