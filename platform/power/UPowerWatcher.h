#pragma once

#include "PowerEvent.h"

#include <dbus/dbus.h>

#include <optional>
#include <string>
#include <vector>

class BusConnection;

// The power source and the battery charge from UPower on the system bus: the
// daemon's OnBattery and the Percentage of its display device, reported only
// while that device stands for a battery that is present.
class UPowerWatcher
{
public:
    // Subscribes and reports the current state; false, with the reason, when
    // UPower cannot be asked.
    bool Start(BusConnection& bus, std::vector<PowerEvent>& events, std::string* reason);
    // Turns a signal of the bus into events; false when it is not UPower's.
    bool Handle(DBusMessage* message, std::vector<PowerEvent>& events);

private:
    void SetOnBattery(bool onBattery, std::vector<PowerEvent>& events);
    void SetPercentage(double percentage, std::vector<PowerEvent>& events);
    void SetPresent(bool present, std::vector<PowerEvent>& events);
    void ReportPercentage(std::vector<PowerEvent>& events);

    bool m_Present = false;
    std::optional<double> m_Percentage;
    std::optional<uint32_t> m_Reported;
};
