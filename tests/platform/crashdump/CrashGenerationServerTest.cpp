// The crash-dump socket from the outside: who owns it, and what it does with
// packets that are not what the protocol expects.

#include "CrashDumpMessages.h"
#include "CrashDumpSocket.h"
#include "CrashGenerationServer.h"
#include "CrashHandlerLauncher.h"
#include "CrashTestSupport.h"
#include "RecordingListener.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace CrashTest;

namespace
{
CrashDumpMessages::Register MakeRegistration()
{
    CrashDumpMessages::Register message;
    memset(&message, 0, sizeof(message));
    message.header = {CrashDumpMessages::kMagic, CrashDumpMessages::Type::Register};
    message.entryCount = 1;
    strcpy(message.entries[0].name, "product");
    strcpy(message.entries[0].value, "Lumerant");
    return message;
}

// Sends the packet on a new connection; whether the server then closed it.
bool ServerClosesAfter(const std::string& socketPath, const std::string& packet)
{
    const int fd = CrashDumpSocket::Connect(socketPath.c_str());
    if (fd < 0)
        return false;
    char answer[64];
    const bool closed = CrashDumpSocket::Send(fd, packet.data(), packet.size()) &&
                        CrashDumpSocket::Receive(fd, answer, sizeof(answer), 10000) == 0;
    close(fd);
    return closed;
}

template <class T>
std::string Bytes(const T& message, size_t size = sizeof(T))
{
    return std::string(reinterpret_cast<const char*>(&message), size);
}
}

TEST(CrashGenerationServer, SecondServerDoesNotStartAndLeavesTheFirstServing)
{
    Environment environment;
    RecordingListener first;
    CrashGenerationServer server(environment.SocketPath(), environment.CrashFolder(), first);
    ASSERT_TRUE(server.Start());
    {
        RecordingListener second;
        CrashGenerationServer other(environment.SocketPath(), environment.CrashFolder(), second);
        EXPECT_FALSE(other.Start());
    }
    EXPECT_TRUE(CrashHandlerLauncher::IsServed(environment.SocketPath()));
    int exitCode = -1;
    const pid_t pid = ForkCrashingChild(CrashKind::RequestedDump, environment.SocketPath(), {});
    WaitForChild(pid, exitCode);
    EXPECT_EQ(0, exitCode);
    EXPECT_TRUE(WaitUntil([&] { return first.Dumps().size() == 1; }));
}

TEST(CrashGenerationServer, SocketLeftBehindIsReplacedAndOnlyTheUserMayUseIt)
{
    Environment environment;
    const std::string path = environment.SocketPath();
    {
        // A socket file whose server has gone.
        sockaddr_un address;
        socklen_t length = 0;
        ASSERT_TRUE(CrashDumpSocket::MakeAddress(path.c_str(), address, length));
        const int fd = socket(AF_UNIX, CrashDumpSocket::kType, 0);
        ASSERT_EQ(0, bind(fd, reinterpret_cast<const sockaddr*>(&address), length));
        close(fd);
    }
    EXPECT_FALSE(CrashHandlerLauncher::IsServed(path));

    RecordingListener listener;
    CrashGenerationServer server(path, environment.CrashFolder(), listener);
    ASSERT_TRUE(server.Start());
    EXPECT_TRUE(CrashHandlerLauncher::IsServed(path));
    struct stat info;
    ASSERT_EQ(0, stat(path.c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 0777);
}

TEST(CrashGenerationServer, ServerThatEndsRemovesItsSocket)
{
    Environment environment;
    RecordingListener listener;
    {
        CrashGenerationServer server(environment.SocketPath(), environment.CrashFolder(), listener);
        ASSERT_TRUE(server.Start());
    }
    EXPECT_FALSE(std::filesystem::exists(environment.SocketPath()));
    CrashGenerationServer again(environment.SocketPath(), environment.CrashFolder(), listener);
    EXPECT_TRUE(again.Start());
}

TEST(CrashGenerationServer, PacketsOutsideTheProtocolCloseTheConnectionAndChangeNothing)
{
    Environment environment;
    RecordingListener listener;
    CrashGenerationServer server(environment.SocketPath(), environment.CrashFolder(), listener);
    ASSERT_TRUE(server.Start());

    CrashDumpMessages::Register wrongMagic = MakeRegistration();
    wrongMagic.header.magic = 0x12345678;
    CrashDumpMessages::Register unknownType = MakeRegistration();
    unknownType.header.type = static_cast<CrashDumpMessages::Type>(77);
    CrashDumpMessages::DumpRequest unregistered;
    memset(&unregistered, 0, sizeof(unregistered));
    unregistered.header = {CrashDumpMessages::kMagic, CrashDumpMessages::Type::DumpRequest};
    unregistered.threadId = getpid();
    const CrashDumpMessages::Quit notFromTheParent = {{CrashDumpMessages::kMagic, CrashDumpMessages::Type::Quit}};

    const struct
    {
        const char* what;
        std::string packet;
    } cases[] = {
        {"wrong magic", Bytes(wrongMagic)},
        {"unknown type", Bytes(unknownType)},
        {"cut registration", Bytes(MakeRegistration(), sizeof(CrashDumpMessages::Register) - 1)},
        {"header only", Bytes(MakeRegistration(), sizeof(CrashDumpMessages::Header))},
        {"too large", std::string(CrashDumpMessages::kMaxMessageSize + 1, 'x')},
        {"dump before registering", Bytes(unregistered)},
        {"quit from a process that did not start the server", Bytes(notFromTheParent)},
    };
    for (const auto& test : cases)
        EXPECT_TRUE(ServerClosesAfter(environment.SocketPath(), test.packet)) << test.what;

    EXPECT_TRUE(listener.Connected().empty());
    EXPECT_TRUE(listener.Dumps().empty());
    EXPECT_TRUE(listener.Failures().empty());
    EXPECT_EQ(0, listener.Quits());
    EXPECT_TRUE(environment.Dumps().empty());

    // Still serving: a proper registration is answered.
    const int fd = CrashDumpSocket::Connect(environment.SocketPath().c_str());
    ASSERT_GE(fd, 0);
    const CrashDumpMessages::Register registration = MakeRegistration();
    CrashDumpMessages::Registered answer;
    ASSERT_TRUE(CrashDumpSocket::Send(fd, &registration, sizeof(registration)));
    EXPECT_EQ(static_cast<long>(sizeof(answer)), CrashDumpSocket::Receive(fd, &answer, sizeof(answer), 10000));
    EXPECT_EQ(CrashDumpMessages::Type::Registered, answer.header.type);

    // A dump of a thread that is not the client's own is refused.
    CrashDumpMessages::DumpRequest foreign = unregistered;
    foreign.threadId = 1;
    CrashDumpMessages::DumpAnswer written;
    ASSERT_TRUE(CrashDumpSocket::Send(fd, &foreign, sizeof(foreign)));
    ASSERT_EQ(static_cast<long>(sizeof(written)), CrashDumpSocket::Receive(fd, &written, sizeof(written), 10000));
    EXPECT_EQ(0u, written.written);
    EXPECT_TRUE(WaitUntil([&] { return listener.Failures().size() == 1; }));
    EXPECT_TRUE(environment.Dumps().empty());
    close(fd);

    ASSERT_EQ(1u, listener.Connected().size());
    EXPECT_EQ(getpid(), listener.Connected()[0].pid) << "the pid comes from the system, not from the client";
    EXPECT_EQ("Lumerant", listener.Connected()[0].customInfo.at(0).second);
}
