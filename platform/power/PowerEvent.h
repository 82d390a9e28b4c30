#pragma once

#include <cstdint>

// One change of the machine's power or session state.
struct PowerEvent
{
    enum class Kind
    {
        MonitorPower,       // value 1: the monitor is on; anything else: off
        PowerSource,        // value 0: mains power; anything else: battery
        BatteryPercentage,  // value: the battery's charge in percent
        Suspend,            // the system is about to sleep
        Resume,             // the system woke up
        SessionLock,
        SessionUnlock,
        DisplayChange,       // displays were added, removed or rearranged
        ScreensaverRunning,  // value 1: another screen saver is active
        FullscreenActive,    // value 1: the active window of another program is full screen
        InhibitorHeld        // value 1: a program asks the screen saver to stay off
    };

    Kind kind;
    uint32_t value = 0;
};
