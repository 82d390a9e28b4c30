#pragma once

#include "IdleTimeSource.h"

// The X server's idle time (its screen-saver extension); 0 without it.
class DesktopIdleTimeSource : public IdleTimeSource
{
public:
    uint64_t IdleMilliseconds() override;
};
