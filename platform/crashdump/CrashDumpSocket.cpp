#include "CrashDumpSocket.h"

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <unistd.h>

bool CrashDumpSocket::MakeAddress(const char* path, sockaddr_un& address, socklen_t& length)
{
    const size_t pathLength = path ? strlen(path) : 0;
    if (pathLength == 0 || pathLength >= sizeof(address.sun_path))
        return false;
    memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    memcpy(address.sun_path, path, pathLength + 1);
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + pathLength + 1);
    return true;
}

int CrashDumpSocket::Connect(const char* path)
{
    sockaddr_un address;
    socklen_t length = 0;
    if (!MakeAddress(path, address, length))
        return -1;
    const int fd = socket(AF_UNIX, kType | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    ucred peer;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || !PeerCredentials(fd, peer) ||
        peer.uid != getuid())
    {
        close(fd);
        return -1;
    }
    return fd;
}

bool CrashDumpSocket::PeerCredentials(int socket, ucred& credentials)
{
    socklen_t size = sizeof(credentials);
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && size == sizeof(credentials);
}

bool CrashDumpSocket::Send(int socket, const void* message, size_t size)
{
    ssize_t sent;
    do
        sent = send(socket, message, size, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent == static_cast<ssize_t>(size);
}

long CrashDumpSocket::Receive(int socket, void* buffer, size_t size, int timeoutMs)
{
    pollfd entry = {socket, POLLIN, 0};
    int ready;
    do
        ready = poll(&entry, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    if (ready <= 0)
        return -1;
    iovec part = {buffer, size};
    msghdr header;
    memset(&header, 0, sizeof(header));
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    ssize_t received;
    do
        received = recvmsg(socket, &header, MSG_DONTWAIT);
    while (received < 0 && errno == EINTR);
    if (received < 0 || (header.msg_flags & MSG_TRUNC))
        return -1;
    return static_cast<long>(received);
}
