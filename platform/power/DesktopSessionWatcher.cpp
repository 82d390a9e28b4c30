#include "DesktopSessionWatcher.h"

#include "BusConnection.h"

namespace
{
const int kCallTimeoutMs = 500;
// GSM_INHIBITOR_FLAG_IDLE of the GNOME session manager.
const unsigned kGnomeIdleFlag = 8;
}

DesktopSessionWatcher::DesktopSessionWatcher(BusConnection& bus) : m_Bus(bus)
{
}

bool DesktopSessionWatcher::IsScreensaverActive()
{
    return AskFlag("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
                   "GetActive", nullptr);
}

bool DesktopSessionWatcher::IsInhibited()
{
    return AskFlag("org.freedesktop.PowerManagement", "/org/freedesktop/PowerManagement/Inhibit",
                   "org.freedesktop.PowerManagement.Inhibit", "HasInhibit", nullptr) ||
           AskFlag("org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager", "IsInhibited",
                   &kGnomeIdleFlag);
}

bool DesktopSessionWatcher::AskFlag(const char* service, const char* path, const char* interface, const char* method,
                                    const unsigned* argument)
{
    BusMessage call(dbus_message_new_method_call(service, path, interface, method));
    if (!call)
        return false;
    // Polling must not start a service that is not running.
    dbus_message_set_auto_start(call.get(), FALSE);
    if (argument)
    {
        dbus_uint32_t value = *argument;
        dbus_message_append_args(call.get(), DBUS_TYPE_UINT32, &value, DBUS_TYPE_INVALID);
    }
    BusMessage reply = m_Bus.Call(call.get(), kCallTimeoutMs, nullptr);
    dbus_bool_t flag = FALSE;
    return reply && BusConnection::ReadFirstArgument(reply.get(), DBUS_TYPE_BOOLEAN, &flag) && flag;
}
