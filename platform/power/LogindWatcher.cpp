#include "LogindWatcher.h"

#include "BusConnection.h"
#include "LoginSession.h"

#include <cstring>

namespace
{
const int kLogindCallTimeoutMs = 1000;

std::string LogindSignalRule(const char* interface, const std::string& path)
{
    return std::string("type='signal',sender='") + LoginSession::kService + "',interface='" + interface +
           "',path='" + path + "'";
}

// "idle" as one of the colon-separated kinds of an inhibitor.
bool CoversIdle(const char* what)
{
    for (const char* item = what; item && *item;)
    {
        const char* end = std::strchr(item, ':');
        const size_t length = end ? static_cast<size_t>(end - item) : std::strlen(item);
        if (length == 4 && std::strncmp(item, "idle", 4) == 0)
            return true;
        item = end ? end + 1 : nullptr;
    }
    return false;
}
}

bool LogindWatcher::Start(BusConnection& bus, std::string* reason)
{
    m_Bus = &bus;
    m_SessionPath = LoginSession::FindOwnSessionPath(bus, reason);
    if (m_SessionPath.empty())
        return false;
    if (!bus.AddMatch(LogindSignalRule(LoginSession::kManagerInterface, LoginSession::kManagerPath), reason) ||
        !bus.AddMatch(LogindSignalRule("org.freedesktop.DBus.Properties", LoginSession::kManagerPath), reason) ||
        !bus.AddMatch(LogindSignalRule(LoginSession::kSessionInterface, m_SessionPath), reason) ||
        !bus.AddMatch(LogindSignalRule("org.freedesktop.DBus.Properties", m_SessionPath), reason))
        return false;
    m_IdleInhibited = AskIdleInhibitor();
    return true;
}

bool LogindWatcher::Handle(DBusMessage* message, std::vector<PowerEvent>& events)
{
    const char* path = dbus_message_get_path(message);
    if (!path)
        return false;
    if (dbus_message_is_signal(message, LoginSession::kManagerInterface, "PrepareForSleep") &&
        std::strcmp(path, LoginSession::kManagerPath) == 0)
    {
        dbus_bool_t starting = FALSE;
        if (BusConnection::ReadFirstArgument(message, DBUS_TYPE_BOOLEAN, &starting))
            events.push_back({starting ? PowerEvent::Kind::Suspend : PowerEvent::Kind::Resume, 0});
        return true;
    }
    if (std::strcmp(path, LoginSession::kManagerPath) == 0 &&
        BusConnection::ForEachChangedProperty(message, LoginSession::kManagerInterface,
                                              [](const std::string&, DBusMessageIter*) {}))
    {
        // The inhibitor lists are announced as changed, with or without their value.
        m_IdleInhibited = AskIdleInhibitor();
        return true;
    }
    if (m_SessionPath != path)
        return false;
    if (dbus_message_is_signal(message, LoginSession::kSessionInterface, "Lock"))
    {
        SetLocked(true, events);
        return true;
    }
    if (dbus_message_is_signal(message, LoginSession::kSessionInterface, "Unlock"))
    {
        SetLocked(false, events);
        return true;
    }
    return BusConnection::ForEachChangedProperty(
        message, LoginSession::kSessionInterface, [&](const std::string& name, DBusMessageIter* value) {
            dbus_bool_t locked = FALSE;
            if (name == "LockedHint" && BusConnection::ReadBasic(value, DBUS_TYPE_BOOLEAN, &locked))
                SetLocked(locked, events);
        });
}

bool LogindWatcher::AskIdleInhibitor()
{
    BusMessage reply = m_Bus->CallMethod(LoginSession::kService, LoginSession::kManagerPath,
                                      LoginSession::kManagerInterface, "ListInhibitors", kLogindCallTimeoutMs, nullptr);
    DBusMessageIter iter, list;
    if (!reply || !dbus_message_iter_init(reply.get(), &iter) ||
        dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_ARRAY)
        return false;
    // a(ssssuu): what, who, why, mode, uid, pid
    for (dbus_message_iter_recurse(&iter, &list); dbus_message_iter_get_arg_type(&list) == DBUS_TYPE_STRUCT;
         dbus_message_iter_next(&list))
    {
        DBusMessageIter field;
        dbus_message_iter_recurse(&list, &field);
        const char* texts[4] = {};
        bool complete = true;
        for (int i = 0; i < 4 && complete; ++i)
            complete = BusConnection::ReadBasic(&field, DBUS_TYPE_STRING, &texts[i]) &&
                       (i == 3 || dbus_message_iter_next(&field));
        if (complete && CoversIdle(texts[0]) && std::strcmp(texts[3], "block") == 0)
            return true;
    }
    return false;
}

void LogindWatcher::SetLocked(bool locked, std::vector<PowerEvent>& events)
{
    if (locked == m_Locked)
        return;
    m_Locked = locked;
    events.push_back({locked ? PowerEvent::Kind::SessionLock : PowerEvent::Kind::SessionUnlock, 0});
}
