#include "DesktopSessionWatcher.h"

#include "BusConnection.h"

namespace
{
const int kDesktopCallTimeoutMs = 500;
// GSM_INHIBITOR_FLAG_IDLE of the GNOME session manager.
const unsigned kGnomeIdleFlag = 8;

const char* const kScreenSaver = "org.freedesktop.ScreenSaver";
const char* const kPowerManagement = "org.freedesktop.PowerManagement";
const char* const kInhibitInterface = "org.freedesktop.PowerManagement.Inhibit";
const char* const kGnomeSession = "org.gnome.SessionManager";

std::string SenderSignalRule(const char* service, const char* interface)
{
    return std::string("type='signal',sender='") + service + "',interface='" + interface + "'";
}

bool ReadFlag(DBusMessage* message)
{
    dbus_bool_t flag = FALSE;
    return BusConnection::ReadFirstArgument(message, DBUS_TYPE_BOOLEAN, &flag) && flag;
}
}

DesktopSessionWatcher::DesktopSessionWatcher(BusConnection& bus) : m_Bus(bus)
{
}

bool DesktopSessionWatcher::Start(std::string* reason)
{
    if (!m_Bus.AddMatch(SenderSignalRule(kScreenSaver, kScreenSaver), reason) ||
        !m_Bus.AddMatch(SenderSignalRule(kPowerManagement, kInhibitInterface), reason) ||
        !m_Bus.AddMatch(SenderSignalRule(kGnomeSession, kGnomeSession), reason))
        return false;
    m_ScreensaverActive = AskFlag(kScreenSaver, "/org/freedesktop/ScreenSaver", kScreenSaver, "GetActive", nullptr);
    m_PowerManagementInhibited = AskFlag(kPowerManagement, "/org/freedesktop/PowerManagement/Inhibit",
                                         kInhibitInterface, "HasInhibit", nullptr);
    m_GnomeInhibited = AskGnomeInhibited();
    return true;
}

bool DesktopSessionWatcher::Handle(DBusMessage* message)
{
    if (dbus_message_is_signal(message, kScreenSaver, "ActiveChanged"))
        m_ScreensaverActive = ReadFlag(message);
    else if (dbus_message_is_signal(message, kInhibitInterface, "HasInhibitChanged"))
        m_PowerManagementInhibited = ReadFlag(message);
    else if (dbus_message_is_signal(message, kGnomeSession, "InhibitorAdded") ||
             dbus_message_is_signal(message, kGnomeSession, "InhibitorRemoved"))
        m_GnomeInhibited = AskGnomeInhibited();
    else
        return false;
    return true;
}

bool DesktopSessionWatcher::AskGnomeInhibited()
{
    return AskFlag(kGnomeSession, "/org/gnome/SessionManager", kGnomeSession, "IsInhibited", &kGnomeIdleFlag);
}

bool DesktopSessionWatcher::AskFlag(const char* service, const char* path, const char* interface, const char* method,
                                    const unsigned* argument)
{
    BusMessage call(dbus_message_new_method_call(service, path, interface, method));
    if (!call)
        return false;
    // Asking must not start a service that is not running.
    dbus_message_set_auto_start(call.get(), FALSE);
    if (argument)
    {
        dbus_uint32_t value = *argument;
        dbus_message_append_args(call.get(), DBUS_TYPE_UINT32, &value, DBUS_TYPE_INVALID);
    }
    BusMessage reply = m_Bus.Call(call.get(), kDesktopCallTimeoutMs, nullptr);
    return reply && ReadFlag(reply.get());
}
