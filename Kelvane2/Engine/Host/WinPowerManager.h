#pragma once

#include "SysPowerManager.h"

// The process-wide power manager, created on first use and kept until the
// process ends.
class WinPowerManager : public SysPowerManager
{
public:
    static WinPowerManager* Instance();

private:
    WinPowerManager() = default;
};
