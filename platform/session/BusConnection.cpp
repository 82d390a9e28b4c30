#include "BusConnection.h"

#include <cstdlib>

namespace
{
const char* const kDefaultSystemBus = "unix:path=/run/dbus/system_bus_socket";

std::string TakeError(DBusError& error, const char* fallback)
{
    std::string text = dbus_error_is_set(&error) ? std::string(error.name) + ": " + (error.message ? error.message : "")
                                                 : std::string(fallback);
    dbus_error_free(&error);
    return text;
}

void SetReason(std::string* reason, const std::string& text)
{
    if (reason)
        *reason = text;
}
}

BusConnection::BusConnection(DBusConnection* connection) : m_Connection(connection)
{
}

BusConnection::~BusConnection()
{
    dbus_connection_close(m_Connection);
    dbus_connection_unref(m_Connection);
}

std::unique_ptr<BusConnection> BusConnection::Open(Bus bus, std::string* reason)
{
    const char* variable = bus == Bus::Session ? "DBUS_SESSION_BUS_ADDRESS" : "DBUS_SYSTEM_BUS_ADDRESS";
    const char* address = std::getenv(variable);
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = nullptr;
    if (address && *address)
        connection = dbus_connection_open_private(address, &error);
    else if (bus == Bus::System)
        connection = dbus_connection_open_private(kDefaultSystemBus, &error);
    else
        connection = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (!connection)
    {
        SetReason(reason, TakeError(error, "the bus cannot be reached"));
        return nullptr;
    }
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    std::unique_ptr<BusConnection> result(new BusConnection(connection));
    if (!dbus_bus_get_unique_name(connection) && !dbus_bus_register(connection, &error))
    {
        SetReason(reason, TakeError(error, "the bus refused the connection"));
        return nullptr;
    }
    return result;
}

BusMessage BusConnection::Call(DBusMessage* call, int timeoutMs, std::string* reason)
{
    if (!call)
    {
        SetReason(reason, "out of memory");
        return nullptr;
    }
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(m_Connection, call, timeoutMs, &error);
    if (!reply)
    {
        SetReason(reason, TakeError(error, "no answer"));
        return nullptr;
    }
    return BusMessage(reply);
}

BusMessage BusConnection::CallMethod(const char* destination, const char* path, const char* interface,
                                     const char* method, int timeoutMs, std::string* reason)
{
    BusMessage call(dbus_message_new_method_call(destination, path, interface, method));
    return Call(call.get(), timeoutMs, reason);
}

BusMessage BusConnection::GetProperty(const char* destination, const char* path, const char* interface,
                                      const char* name, int timeoutMs, std::string* reason)
{
    BusMessage call(dbus_message_new_method_call(destination, path, "org.freedesktop.DBus.Properties", "Get"));
    if (!call || !dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &name,
                                           DBUS_TYPE_INVALID))
    {
        SetReason(reason, "out of memory");
        return nullptr;
    }
    return Call(call.get(), timeoutMs, reason);
}

bool BusConnection::AddMatch(const std::string& rule, std::string* reason)
{
    DBusError error;
    dbus_error_init(&error);
    dbus_bus_add_match(m_Connection, rule.c_str(), &error);
    if (dbus_error_is_set(&error))
    {
        SetReason(reason, TakeError(error, ""));
        return false;
    }
    return true;
}

int BusConnection::Fd() const
{
    int fd = -1;
    if (!dbus_connection_get_unix_fd(m_Connection, &fd))
        return -1;
    return fd;
}

BusMessage BusConnection::NextMessage()
{
    dbus_connection_read_write(m_Connection, 0);
    return BusMessage(dbus_connection_pop_message(m_Connection));
}

bool BusConnection::IsConnected() const
{
    return dbus_connection_get_is_connected(m_Connection);
}

bool BusConnection::ReadBasic(DBusMessageIter* iter, int type, void* value)
{
    int found = dbus_message_iter_get_arg_type(iter);
    if (found == DBUS_TYPE_VARIANT)
    {
        DBusMessageIter inner;
        dbus_message_iter_recurse(iter, &inner);
        return ReadBasic(&inner, type, value);
    }
    if (found != type || !dbus_type_is_basic(type))
        return false;
    dbus_message_iter_get_basic(iter, value);
    return true;
}

bool BusConnection::ReadFirstArgument(DBusMessage* message, int type, void* value)
{
    DBusMessageIter iter;
    return dbus_message_iter_init(message, &iter) && ReadBasic(&iter, type, value);
}

bool BusConnection::ForEachChangedProperty(DBusMessage* message, const char* interface,
                                           const std::function<void(const std::string&, DBusMessageIter*)>& visit)
{
    if (!dbus_message_is_signal(message, "org.freedesktop.DBus.Properties", "PropertiesChanged"))
        return false;
    DBusMessageIter iter;
    const char* changedInterface = nullptr;
    if (!dbus_message_iter_init(message, &iter) || !ReadBasic(&iter, DBUS_TYPE_STRING, &changedInterface) ||
        std::string(changedInterface) != interface || !dbus_message_iter_next(&iter) ||
        dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_ARRAY)
        return false;
    DBusMessageIter entries;
    dbus_message_iter_recurse(&iter, &entries);
    while (dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY)
    {
        DBusMessageIter entry;
        dbus_message_iter_recurse(&entries, &entry);
        const char* name = nullptr;
        if (ReadBasic(&entry, DBUS_TYPE_STRING, &name) && dbus_message_iter_next(&entry))
            visit(name, &entry);
        dbus_message_iter_next(&entries);
    }
    return true;
}
