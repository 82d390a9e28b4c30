// The command channel between two processes: the server's handling of whole,
// split, short, long and foreign requests, and the client's waits.

#include "DefaultIPCClient.h"
#include "DefaultIPCServer.h"
#include "IpcPaths.h"

#include "Lumerant/TestSupport/LoopbackService.h"
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/MessageCapture.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalServer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <csignal>
#include <ctime>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
sockaddr_un AddressOf(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    return address;
}

// A plain socket client such as the updater's: writes what the test says, when it says so.
class RawClient
{
public:
    RawClient() : m_Fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const sockaddr_un address = AddressOf(IpcPaths::CommandChannelPath());
        EXPECT_EQ(connect(m_Fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    }
    ~RawClient() { Close(); }

    void Write(const std::vector<char>& bytes) { EXPECT_EQ(write(m_Fd, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    void Close()
    {
        if (m_Fd >= 0)
            close(m_Fd);
        m_Fd = -1;
    }
    // Whether the server closed its end (a read gives the end of the stream).
    bool ClosedByServer() const
    {
        char byte;
        return recv(m_Fd, &byte, 1, MSG_DONTWAIT) == 0;
    }

private:
    int m_Fd;
};

// Runs the event loop, sleeping while nothing happens, until the condition holds or the time is up.
bool WaitSleeping(const std::function<bool()>& condition, int timeoutMs)
{
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        if (condition() || clock.elapsed() >= timeoutMs)
            loop.quit();
    });
    poll.start(20);
    loop.exec();
    return condition();
}

double ProcessCpuSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

class CommandChannelTest : public ::testing::Test
{
protected:
    CommandChannelTest() : m_App("command-channel"), m_Runtime(TestPaths::MakeTempDir("command-runtime"))
    {
        chmod(m_Runtime.c_str(), 0700);
        m_Environment.Set("XDG_RUNTIME_DIR", m_Runtime);
    }

    // A server whose commands are collected.
    std::unique_ptr<DefaultIPCServer> StartServer()
    {
        auto server = std::make_unique<DefaultIPCServer>();
        QObject::connect(server.get(), &IPCServer::CommandReceived,
                         [this](IPCServer::Command command) { m_Commands.push_back(command); });
        return server;
    }

    // Runs the event loop for a while.
    static void Spin(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        WaitUntil([&]() { return timer.elapsed() >= ms; });
    }

    LumerantTestApp m_App;
    std::string m_Runtime;
    ScopedEnvironment m_Environment;
    MessageCapture m_Log;
    std::vector<int> m_Commands;
};
}

TEST_F(CommandChannelTest, AWholeRequestBecomesOneCommand)
{
    const auto server = StartServer();
    ASSERT_TRUE(server->IsListening());
    EXPECT_EQ(MessageCapture::Containing({"DefaultIPCServer", "Listening."}).size(), 1);
    {
        RawClient client;
        client.Write({2, 0, 0, 0});
        ASSERT_TRUE(WaitUntil([&]() { return !m_Commands.empty(); }));
    }
    EXPECT_EQ(m_Commands, std::vector<int>{IPCServer::Activate});
    EXPECT_TRUE(WaitUntil([]() { return !MessageCapture::Containing({"OnDisconnect", "Client disconnected."}).isEmpty(); }));
    EXPECT_EQ(MessageCapture::Containing({"OnNewConnection", "Got new connection."}).size(), 1);
    EXPECT_EQ(MessageCapture::Containing({"HandleRequest", "Got command 2"}).size(), 1);
    // Queued connections carry the command by this name.
    EXPECT_STREQ(QMetaType::fromType<IPCServer::Command>().name(), "IPCServer::Command");
}

TEST_F(CommandChannelTest, ARequestInTwoPiecesIsAssembledByTheEventLoop)
{
    const auto server = StartServer();
    RawClient client;
    std::thread writer([&]() {
        client.Write({7, 0});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        client.Write({0, 0});
    });
    const bool received = WaitUntil([&]() { return !m_Commands.empty(); }, 3000);
    writer.join();
    ASSERT_TRUE(received);
    // Values outside the known commands are passed on unchanged.
    EXPECT_EQ(m_Commands, std::vector<int>{7});
    // Further requests on the same connection are read as well.
    client.Write({1, 0, 0, 0});
    EXPECT_TRUE(WaitUntil([&]() { return m_Commands.size() == 2; }, 3000));
    EXPECT_EQ(m_Commands.back(), IPCServer::Quit);
}

TEST_F(CommandChannelTest, AnUnfinishedRequestTimesOutWithoutBusyWaiting)
{
    const auto server = StartServer();
    RawClient client;
    client.Write({2, 0});
    const double cpuBefore = ProcessCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(WaitSleeping([]() { return !MessageCapture::Containing({"HandleRequest", "Timeout."}).isEmpty(); }, 5000));
    const qint64 waited = clock.elapsed();
    EXPECT_GE(waited, 900);
    EXPECT_LT(waited, 2500);
    // The event loop sleeps in between; a polling loop would burn the whole second.
    EXPECT_LT(ProcessCpuSeconds() - cpuBefore, 0.5);
    EXPECT_EQ(MessageCapture::Containing({"HandleRequest", "Error while reading command."}).size(), 1);
    EXPECT_TRUE(WaitUntil([&]() { return client.ClosedByServer(); }, 2000)) << "the failed connection stays open";
    EXPECT_TRUE(m_Commands.empty());
}

TEST_F(CommandChannelTest, EightBytesAtOnceAreAnErrorAndNoCommand)
{
    const auto server = StartServer();
    RawClient client;
    client.Write({2, 0, 0, 0, 1, 0, 0, 0});
    ASSERT_TRUE(WaitUntil([]() { return !MessageCapture::Containing({"Error while reading command."}).isEmpty(); }, 3000));
    Spin(100);
    EXPECT_TRUE(m_Commands.empty());
    EXPECT_TRUE(WaitUntil([&]() { return client.ClosedByServer(); }, 2000));
}

TEST_F(CommandChannelTest, ANameInUseByALiveServerFailsTheListen)
{
    QLocalServer other;
    ASSERT_TRUE(other.listen(QString::fromStdString(IpcPaths::CommandChannelPath())));
    const auto server = StartServer();
    EXPECT_FALSE(server->IsListening());
    EXPECT_EQ(MessageCapture::Containing({"ShutDown", "Shutting down."}).size(), 1);
    EXPECT_TRUE(MessageCapture::Containing({"Listening."}).isEmpty());
    EXPECT_EQ(MessageCapture::Containing({"DefaultIPCServer", "Address in use"}).size(), 1)
        << "the error text is logged: " << MessageCapture::Messages().join("\n").toStdString();
    // The other server keeps its socket.
    RawClient client;
    EXPECT_TRUE(other.waitForNewConnection(1000));
}

TEST_F(CommandChannelTest, ASocketFileLeftBehindIsReplaced)
{
    const std::string path = IpcPaths::CommandChannelPath();
    const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = AddressOf(path);
    ASSERT_EQ(bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    close(stale);
    const auto server = StartServer();
    EXPECT_TRUE(server->IsListening());
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u) << "the socket is the user's alone";
}

// Even where another user could reach the socket, a process of another user is turned away.
TEST_F(CommandChannelTest, AConnectionOfAnotherUserIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can act as another user";
    const auto server = StartServer();
    const std::string path = IpcPaths::CommandChannelPath();
    chmod(m_Runtime.c_str(), 0755);
    chmod(path.c_str(), 0777);
    const pid_t child = fork();
    if (child == 0)
    {
        if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)
            _exit(2);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = AddressOf(path);
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
            _exit(3);
        const char request[4] = {1, 0, 0, 0};
        _exit(write(fd, request, 4) == 4 ? 0 : 4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(WaitUntil([]() { return !MessageCapture::Containing({"Refused a connection of another user."}).isEmpty(); }, 3000));
    Spin(200);
    EXPECT_TRUE(m_Commands.empty());
}

TEST_F(CommandChannelTest, TheClientSendsCommandsToTheServer)
{
    const auto server = StartServer();
    DefaultIPCClient client;
    // The client blocks; the server's side runs once the client is done.
    EXPECT_TRUE(client.Connect());
    EXPECT_TRUE(client.Connect());
    EXPECT_EQ(MessageCapture::Containing({"Connect", "Already connected."}).size(), 1);
    EXPECT_TRUE(client.SendCommand(IPCServer::Notification));
    EXPECT_TRUE(WaitUntil([&]() { return !m_Commands.empty(); }, 3000));
    EXPECT_EQ(m_Commands, std::vector<int>{IPCServer::Notification});
}

TEST_F(CommandChannelTest, TheClientGivesUpAfterASecondWithoutServer)
{
    DefaultIPCClient client;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(client.SendCommand(IPCServer::Activate));
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(MessageCapture::Containing({"Connect", "Timeout."}).size(), 1);
    EXPECT_EQ(MessageCapture::Containing({"Send", "Not connected."}).size(), 1);
}
