#include "CrashGenerationServer.h"

#include "CrashDumpFolder.h"
#include "CrashDumpMessages.h"
#include "CrashDumpSocket.h"
#include "MinidumpWriter.h"
#include "SuspendedThreads.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr int kListenBacklog = 16;

// How long the process has run, in milliseconds as decimal digits; empty when
// the system does not tell.
std::string ProcessUptime(pid_t pid)
{
    std::ifstream statFile("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    const size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return std::string();
    // The start time is field 22; the fields after the name start at field 3.
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    for (int number = 3; number <= 22; ++number)
        fields >> field;
    std::ifstream uptimeFile("/proc/uptime");
    double systemUptime = 0;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    char* end = nullptr;
    const double startTicks = strtod(field.c_str(), &end);
    if (!fields || end == field.c_str() || !(uptimeFile >> systemUptime) || ticksPerSecond <= 0)
        return std::string();
    const double started = startTicks / static_cast<double>(ticksPerSecond);
    return std::to_string(static_cast<uint64_t>(std::max(0.0, systemUptime - started) * 1000.0));
}

std::string FixedText(const char (&text)[CrashDumpMessages::kTextSize])
{
    return std::string(text, strnlen(text, sizeof(text)));
}

bool IsThreadOf(pid_t pid, pid_t tid)
{
    const std::vector<pid_t> threads = SuspendedThreads::ListThreads(pid);
    return std::find(threads.begin(), threads.end(), tid) != threads.end();
}
}

CrashGenerationServer::CrashGenerationServer(const std::string& socketPath, const std::string& dumpFolder,
                                             Listener& listener)
    : m_socketPath(socketPath)
    , m_dumpFolder(dumpFolder)
    , m_listener(listener)
{
}

CrashGenerationServer::~CrashGenerationServer()
{
    if (m_thread.joinable())
    {
        const uint64_t wake = 1;
        while (write(m_wakeFd, &wake, sizeof(wake)) < 0 && errno == EINTR)
        {
        }
        m_thread.join();
    }
    for (const Connection& connection : m_connections)
        close(connection.fd);
    if (m_listenFd >= 0)
    {
        close(m_listenFd);
        unlink(m_socketPath.c_str());
    }
    if (m_wakeFd >= 0)
        close(m_wakeFd);
    if (m_lockFd >= 0)
        close(m_lockFd);
}

bool CrashGenerationServer::Start()
{
    if (m_thread.joinable() || !Listen())
        return false;
    m_wakeFd = eventfd(0, EFD_CLOEXEC);
    if (m_wakeFd < 0)
        return false;
    m_thread = std::thread(&CrashGenerationServer::Run, this);
    return true;
}

bool CrashGenerationServer::Listen()
{
    sockaddr_un address;
    socklen_t length = 0;
    if (!CrashDumpSocket::MakeAddress(m_socketPath.c_str(), address, length))
        return false;
    // Whoever holds the lock owns the socket path; a socket file left behind
    // by a server that has ended may then be replaced.
    const std::string lockPath = m_socketPath + ".lock";
    m_lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lockFd < 0 || flock(m_lockFd, LOCK_EX | LOCK_NB) != 0)
        return false;
    if (unlink(m_socketPath.c_str()) != 0 && errno != ENOENT)
        return false;
    const int fd = socket(AF_UNIX, CrashDumpSocket::kType | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0)
    {
        close(fd);
        return false;
    }
    m_listenFd = fd;
    return chmod(m_socketPath.c_str(), S_IRUSR | S_IWUSR) == 0 && listen(fd, kListenBacklog) == 0;
}

void CrashGenerationServer::Run()
{
    std::vector<pollfd> entries;
    for (;;)
    {
        entries.assign({{m_wakeFd, POLLIN, 0}, {m_listenFd, POLLIN, 0}});
        for (const Connection& connection : m_connections)
            entries.push_back({connection.fd, POLLIN, 0});
        if (poll(entries.data(), entries.size(), -1) < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        if (entries[0].revents != 0)
            return;
        // Backwards, so that closing a connection does not move those still to be seen.
        for (size_t i = m_connections.size(); i-- > 0;)
        {
            if (entries[i + 2].revents != 0 && !HandleMessage(m_connections[i]))
                Close(i);
        }
        if (entries[1].revents & POLLIN)
            Accept();
    }
}

void CrashGenerationServer::Accept()
{
    const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return;
    ucred peer;
    if (!CrashDumpSocket::PeerCredentials(fd, peer) || peer.uid != getuid())
    {
        close(fd);
        return;
    }
    Connection connection;
    connection.fd = fd;
    connection.peerPid = peer.pid;
    m_connections.push_back(connection);
}

bool CrashGenerationServer::HandleMessage(Connection& connection)
{
    alignas(CrashDumpMessages::DumpRequest) unsigned char buffer[CrashDumpMessages::kMaxMessageSize];
    const long size = CrashDumpSocket::Receive(connection.fd, buffer, sizeof(buffer), 0);
    CrashDumpMessages::Header header;
    if (size < static_cast<long>(sizeof(header)))
        return false;
    memcpy(&header, buffer, sizeof(header));
    if (header.magic != CrashDumpMessages::kMagic)
        return false;
    switch (header.type)
    {
    case CrashDumpMessages::Type::Register:
        return size == sizeof(CrashDumpMessages::Register) && !connection.registered &&
               HandleRegister(connection, buffer);
    case CrashDumpMessages::Type::DumpRequest:
        if (size != sizeof(CrashDumpMessages::DumpRequest) || !connection.registered)
            return false;
        HandleDumpRequest(connection, buffer);
        return true;
    case CrashDumpMessages::Type::Quit:
        if (size == sizeof(CrashDumpMessages::Quit) && connection.peerPid == getppid())
            m_listener.OnQuitRequested();
        return false;
    default:
        return false;
    }
}

bool CrashGenerationServer::HandleRegister(Connection& connection, const void* message)
{
    CrashDumpMessages::Register request;
    memcpy(&request, message, sizeof(request));
    const uint32_t count = std::min<uint32_t>(request.entryCount, CrashDumpMessages::kMaxCustomEntries);
    connection.client.pid = connection.peerPid;
    for (uint32_t i = 0; i < count; ++i)
        connection.client.customInfo.emplace_back(FixedText(request.entries[i].name),
                                                   FixedText(request.entries[i].value));
    const CrashDumpMessages::Registered answer = {{CrashDumpMessages::kMagic, CrashDumpMessages::Type::Registered}};
    if (!CrashDumpSocket::Send(connection.fd, &answer, sizeof(answer)))
        return false;
    connection.registered = true;
    m_listener.OnClientConnected(connection.client);
    return true;
}

void CrashGenerationServer::HandleDumpRequest(Connection& connection, const void* message)
{
    CrashDumpMessages::DumpRequest request;
    memcpy(&request, message, sizeof(request));
    CrashClient client = connection.client;
    client.customInfo.emplace_back("ptime", ProcessUptime(client.pid));

    const CrashContext crash = CrashContext::FromRequest(client.pid, request);
    std::string dumpPath;
    std::string error;
    bool written = false;
    try
    {
        if (!IsThreadOf(crash.pid, crash.tid))
        {
            error = "thread " + std::to_string(crash.tid) + " is not a thread of process " + std::to_string(crash.pid);
        }
        else
        {
            dumpPath = m_dumpFolder + "/" + NewCrashDumpName();
            written = MinidumpWriter(crash).WriteTo(dumpPath, error);
        }
    }
    catch (const std::exception& failure)
    {
        error = failure.what();
    }

    const CrashDumpMessages::DumpAnswer answer = {{CrashDumpMessages::kMagic, CrashDumpMessages::Type::DumpAnswer},
                                                  written ? 1u : 0u};
    CrashDumpSocket::Send(connection.fd, &answer, sizeof(answer));
    if (written)
        m_listener.OnClientDumpRequest(client, dumpPath);
    else
        m_listener.OnDumpFailed(client, error);
}

void CrashGenerationServer::Close(size_t index)
{
    const Connection connection = m_connections[index];
    m_connections.erase(m_connections.begin() + static_cast<long>(index));
    close(connection.fd);
    if (connection.registered)
        m_listener.OnClientExited(connection.client);
}
