#pragma once

#include <cstdint>

// The commands of the main program's command channel, as it numbers them.
struct IPCServer
{
    enum Command : std::int32_t
    {
        NoOp = 0,
        Quit = 1,
        Activate = 2,
        Notification = 3
    };
};
