#include "CommandChannelClient.h"
#include "IpcPaths.h"

#include "ScopedEnvironment.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// A listening socket the test accepts from by hand.
class Listener
{
public:
    Listener(const std::string& path, int backlog) : m_fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof(address.sun_path) - 1);
        EXPECT_EQ(bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(listen(m_fd, backlog), 0);
    }
    ~Listener() { close(m_fd); }

    // The bytes of the next connection, up to its end.
    std::string AcceptAndRead() const
    {
        const int client = accept(m_fd, nullptr, nullptr);
        std::string bytes;
        char buffer[16];
        ssize_t read;
        while ((read = recv(client, buffer, sizeof(buffer), 0)) > 0)
            bytes.append(buffer, static_cast<size_t>(read));
        close(client);
        return bytes;
    }

private:
    int m_fd;
};

class IpcTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_runtime = TestPaths::MakeTempDir("runtime");
        m_variables.Set("XDG_RUNTIME_DIR", m_runtime);
    }
    std::string m_runtime;
    ScopedEnvironment m_variables;
};
}

TEST_F(IpcTest, SocketsLiveInTheUsersPrivateRuntimeFolder)
{
    EXPECT_EQ(IpcPaths::RuntimeFolder(), m_runtime);
    EXPECT_EQ(IpcPaths::CommandChannelPath(), m_runtime + "/Lumerant");
    EXPECT_EQ(IpcPaths::CrashDumpChannelPath(), m_runtime + "/Lumerant.crash");
}

TEST_F(IpcTest, ARuntimeFolderOthersCanEnterIsReplacedByAPrivateOne)
{
    const std::string temp = TestPaths::MakeTempDir("tmp");
    m_variables.Set("TMPDIR", temp);
    const std::string fallback = temp + "/lumerant-" + std::to_string(getuid());
    for (const char* runtime : {"", "relative/folder", "/nonexistent/runtime"})
    {
        m_variables.Set("XDG_RUNTIME_DIR", runtime);
        EXPECT_EQ(IpcPaths::RuntimeFolder(), fallback) << runtime;
    }
    chmod(m_runtime.c_str(), 0755);
    m_variables.Set("XDG_RUNTIME_DIR", m_runtime);
    EXPECT_EQ(IpcPaths::RuntimeFolder(), fallback);
    m_variables.Unset("XDG_RUNTIME_DIR");
    EXPECT_EQ(IpcPaths::CommandChannelPath(), fallback + "/Lumerant");

    struct stat info;
    ASSERT_EQ(lstat(fallback.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A fallback folder that others may enter is not used at all.
    chmod(fallback.c_str(), 0777);
    EXPECT_EQ(IpcPaths::RuntimeFolder(), "");
    EXPECT_EQ(IpcPaths::CommandChannelPath(), "");
}

TEST_F(IpcTest, EachCommandIsFourLittleEndianBytesOnAConnectionOfItsOwn)
{
    Listener server(IpcPaths::CommandChannelPath(), 4);
    const CommandChannelClient client(IpcPaths::CommandChannelPath());
    for (std::int32_t command : {0, 1, 3, -2, 0x01020304})
    {
        const CommandChannelClient::Result result = client.Send(command);
        EXPECT_EQ(result.status, CommandChannelClient::Status::Sent);
        EXPECT_EQ(result.error, 0);
        const std::uint32_t value = static_cast<std::uint32_t>(command);
        const std::string expected = {static_cast<char>(value), static_cast<char>(value >> 8),
                                      static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
        EXPECT_EQ(server.AcceptAndRead(), expected);
    }
}

TEST_F(IpcTest, WithoutAServerTheCommandFailsAtOnce)
{
    const CommandChannelClient client(IpcPaths::CommandChannelPath());
    const CommandChannelClient::Result result = client.Send(0);
    EXPECT_EQ(result.status, CommandChannelClient::Status::NotListening);
    EXPECT_EQ(result.error, ENOENT);

    EXPECT_EQ(CommandChannelClient("").Send(0).status, CommandChannelClient::Status::NotListening);
    EXPECT_EQ(CommandChannelClient(m_runtime + "/" + std::string(200, 'x')).Send(0).error, ENAMETOOLONG);
}

TEST_F(IpcTest, ABusyServerIsWaitedForUpToItsLimit)
{
    // A queue of one, filled by a connection nobody accepts.
    Listener server(IpcPaths::CommandChannelPath(), 0);
    const CommandChannelClient client(IpcPaths::CommandChannelPath());
    ASSERT_EQ(client.Send(1).status, CommandChannelClient::Status::Sent);

    const auto start = std::chrono::steady_clock::now();
    const CommandChannelClient::Result busy = client.Send(2);
    EXPECT_EQ(busy.status, CommandChannelClient::Status::Busy);
    EXPECT_GE(std::chrono::steady_clock::now() - start, CommandChannelClient::kBusyWait);

    // Freed while the client waits: the command goes through.
    std::thread freeing([&server] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        server.AcceptAndRead();
    });
    EXPECT_EQ(client.Send(3).status, CommandChannelClient::Status::Sent);
    freeing.join();
    EXPECT_EQ(server.AcceptAndRead(), std::string("\x03\x00\x00\x00", 4));
}
