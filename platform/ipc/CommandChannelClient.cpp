#include "CommandChannelClient.h"

#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
class SocketHandle
{
public:
    SocketHandle() : m_fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
    ~SocketHandle()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    SocketHandle(const SocketHandle&) = delete;
    SocketHandle& operator=(const SocketHandle&) = delete;

    int Get() const { return m_fd; }

private:
    int m_fd;
};

bool WriteAll(int fd, const unsigned char* bytes, size_t size)
{
    while (size > 0)
    {
        ssize_t written = send(fd, bytes, size, MSG_NOSIGNAL);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}
}

CommandChannelClient::CommandChannelClient(std::string socketPath) : m_socketPath(std::move(socketPath)) {}

CommandChannelClient::Result CommandChannelClient::Send(std::int32_t command) const
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (m_socketPath.empty() || m_socketPath.size() >= sizeof(address.sun_path))
        return {Status::NotListening, m_socketPath.empty() ? ENOENT : ENAMETOOLONG};
    std::memcpy(address.sun_path, m_socketPath.c_str(), m_socketPath.size() + 1);

    SocketHandle socket;
    if (socket.Get() < 0)
        return {Status::NotListening, errno};

    // A full listen queue answers EAGAIN at once; it counts as busy and is
    // retried until it has stayed full for kBusyWait.
    const auto busyDeadline = std::chrono::steady_clock::now() + kBusyWait;
    while (connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    {
        int error = errno;
        if (error == EINTR)
            continue;
        if (error != EAGAIN)
            return {Status::NotListening, error};
        if (std::chrono::steady_clock::now() >= busyDeadline)
            return {Status::Busy, error};
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // The write itself may wait as long as it needs.
    int flags = fcntl(socket.Get(), F_GETFL);
    if (flags < 0 || fcntl(socket.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return {Status::WriteFailed, errno};
    const std::uint32_t value = static_cast<std::uint32_t>(command);
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    if (!WriteAll(socket.Get(), bytes, sizeof(bytes)))
        return {Status::WriteFailed, errno};
    return {Status::Sent, 0};
}
