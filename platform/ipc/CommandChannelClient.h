#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// The client side of the main program's command channel: one connection per
// command, which carries the command as 4 bytes (little-endian) and nothing
// back. It writes no log; the caller reports the outcome.
class CommandChannelClient
{
public:
    enum class Status
    {
        Sent,         // the 4 bytes were written
        NotListening, // no server (socket missing, refused or unusable)
        Busy,         // the server's queue stayed full for the whole wait
        WriteFailed   // connected, but the write failed
    };

    struct Result
    {
        Status status;
        int error; // errno of the failed call; 0 when sent
    };

    // How long a full queue may stay full before the command is given up.
    static constexpr std::chrono::milliseconds kBusyWait{100};

    explicit CommandChannelClient(std::string socketPath);

    Result Send(std::int32_t command) const;

private:
    std::string m_socketPath;
};
