#include "UPowerWatcher.h"

#include "BusConnection.h"

#include <cmath>

namespace
{
const char* const kService = "org.freedesktop.UPower";
const char* const kPath = "/org/freedesktop/UPower";
const char* const kInterface = "org.freedesktop.UPower";
const char* const kDevicePath = "/org/freedesktop/UPower/devices/DisplayDevice";
const char* const kDeviceInterface = "org.freedesktop.UPower.Device";
const int kUPowerCallTimeoutMs = 1000;

std::string PropertiesChangedRule(const char* path)
{
    return std::string("type='signal',sender='") + kService +
           "',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',path='" + path + "'";
}
}

bool UPowerWatcher::Start(BusConnection& bus, std::vector<PowerEvent>& events, std::string* reason)
{
    if (!bus.AddMatch(PropertiesChangedRule(kPath), reason) || !bus.AddMatch(PropertiesChangedRule(kDevicePath), reason))
        return false;
    BusMessage onBattery = bus.GetProperty(kService, kPath, kInterface, "OnBattery", kUPowerCallTimeoutMs, reason);
    dbus_bool_t value = FALSE;
    if (!onBattery || !BusConnection::ReadFirstArgument(onBattery.get(), DBUS_TYPE_BOOLEAN, &value))
        return false;
    SetOnBattery(value, events);
    BusMessage present = bus.GetProperty(kService, kDevicePath, kDeviceInterface, "IsPresent", kUPowerCallTimeoutMs, nullptr);
    BusMessage percentage =
        bus.GetProperty(kService, kDevicePath, kDeviceInterface, "Percentage", kUPowerCallTimeoutMs, nullptr);
    double charge = 0.0;
    if (percentage && BusConnection::ReadFirstArgument(percentage.get(), DBUS_TYPE_DOUBLE, &charge))
        SetPercentage(charge, events);
    if (present && BusConnection::ReadFirstArgument(present.get(), DBUS_TYPE_BOOLEAN, &value))
        SetPresent(value, events);
    return true;
}

bool UPowerWatcher::Handle(DBusMessage* message, std::vector<PowerEvent>& events)
{
    const char* path = dbus_message_get_path(message);
    if (!path)
        return false;
    if (std::string(path) == kPath)
    {
        return BusConnection::ForEachChangedProperty(message, kInterface, [&](const std::string& name, DBusMessageIter* value) {
            dbus_bool_t flag = FALSE;
            if (name == "OnBattery" && BusConnection::ReadBasic(value, DBUS_TYPE_BOOLEAN, &flag))
                SetOnBattery(flag, events);
        });
    }
    if (std::string(path) == kDevicePath)
    {
        return BusConnection::ForEachChangedProperty(
            message, kDeviceInterface, [&](const std::string& name, DBusMessageIter* value) {
                dbus_bool_t flag = FALSE;
                double charge = 0.0;
                if (name == "Percentage" && BusConnection::ReadBasic(value, DBUS_TYPE_DOUBLE, &charge))
                    SetPercentage(charge, events);
                else if (name == "IsPresent" && BusConnection::ReadBasic(value, DBUS_TYPE_BOOLEAN, &flag))
                    SetPresent(flag, events);
            });
    }
    return false;
}

void UPowerWatcher::SetOnBattery(bool onBattery, std::vector<PowerEvent>& events)
{
    events.push_back({PowerEvent::Kind::PowerSource, onBattery ? 1u : 0u});
}

void UPowerWatcher::SetPercentage(double percentage, std::vector<PowerEvent>& events)
{
    if (!std::isfinite(percentage))
        return;
    m_Percentage = std::fmin(std::fmax(percentage, 0.0), 100.0);
    ReportPercentage(events);
}

void UPowerWatcher::SetPresent(bool present, std::vector<PowerEvent>& events)
{
    m_Present = present;
    ReportPercentage(events);
}

// A machine without a battery has a display device at 0 %, which must not
// read as an empty battery.
void UPowerWatcher::ReportPercentage(std::vector<PowerEvent>& events)
{
    if (!m_Present || !m_Percentage)
        return;
    const uint32_t percent = static_cast<uint32_t>(std::lround(*m_Percentage));
    if (m_Reported == percent)
        return;
    m_Reported = percent;
    events.push_back({PowerEvent::Kind::BatteryPercentage, percent});
}
