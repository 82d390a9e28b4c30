#pragma once

#include <cstddef>

#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>

// The socket calls both ends of the crash-dump channel share. Connect, Send
// and Receive are async-signal-safe: the crash client uses them from its
// signal handler.
class CrashDumpSocket
{
public:
    static constexpr int kType = SOCK_SEQPACKET;

    // Fills the address of a socket path; false when the path is empty or too long.
    static bool MakeAddress(const char* path, sockaddr_un& address, socklen_t& length);
    // A connection to the server at path whose peer runs as this user; -1 when
    // nobody serves the path or the peer is another user.
    static int Connect(const char* path);
    // The peer's process, user and group; false when the system cannot tell.
    static bool PeerCredentials(int socket, ucred& credentials);
    // Sends one message whole; false on any failure (never raises SIGPIPE).
    static bool Send(int socket, const void* message, size_t size);
    // Receives one message into buffer, waiting up to timeoutMs (-1: no limit).
    // The message's size; -1 on failure, timeout or a message larger than size;
    // 0 when the peer has closed the connection.
    static long Receive(int socket, void* buffer, size_t size, int timeoutMs);
};
