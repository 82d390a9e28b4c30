#pragma once

#include <dbus/dbus.h>

#include <functional>
#include <memory>
#include <string>

struct BusMessageUnref
{
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using BusMessage = std::unique_ptr<DBusMessage, BusMessageUnref>;

// A private connection to the session or the system message bus. The bus
// address comes from DBUS_SESSION_BUS_ADDRESS / DBUS_SYSTEM_BUS_ADDRESS when
// set (read at every Open, so a process can move to another bus). Losing the
// bus never ends the process. One thread uses a connection at a time.
class BusConnection
{
public:
    enum class Bus
    {
        Session,
        System
    };

    // Null, with the reason, when the bus cannot be reached.
    static std::unique_ptr<BusConnection> Open(Bus bus, std::string* reason);

    ~BusConnection();
    BusConnection(const BusConnection&) = delete;
    BusConnection& operator=(const BusConnection&) = delete;

    DBusConnection* Get() const { return m_Connection; }

    // Sends the call and waits up to timeoutMs for the answer; null, with the
    // reason, on an error answer, a timeout or a lost bus.
    BusMessage Call(DBusMessage* call, int timeoutMs, std::string* reason);
    // A method call without arguments.
    BusMessage CallMethod(const char* destination, const char* path, const char* interface, const char* method,
                          int timeoutMs, std::string* reason);
    // org.freedesktop.DBus.Properties.Get; the answer holds the value as a variant.
    BusMessage GetProperty(const char* destination, const char* path, const char* interface, const char* name,
                           int timeoutMs, std::string* reason);

    // Asks the bus for the signals that match the rule (dbus match-rule syntax).
    bool AddMatch(const std::string& rule, std::string* reason);

    // The socket to wait on for incoming messages; -1 when there is none.
    int Fd() const;
    // Reads what has arrived without waiting and hands out the next message;
    // null when none is queued.
    BusMessage NextMessage();
    bool IsConnected() const;

    // Reads a value of the basic type (DBUS_TYPE_BOOLEAN gives a dbus_bool_t,
    // DBUS_TYPE_DOUBLE a double ...) at the iterator, looking through variants.
    static bool ReadBasic(DBusMessageIter* iter, int type, void* value);
    // The first argument of the message, as ReadBasic reads it.
    static bool ReadFirstArgument(DBusMessage* message, int type, void* value);
    // For an org.freedesktop.DBus.Properties.PropertiesChanged signal of the
    // interface: calls visit with each changed property's name and value
    // (an iterator at the variant). False for any other message.
    static bool ForEachChangedProperty(DBusMessage* message, const char* interface,
                                       const std::function<void(const std::string&, DBusMessageIter*)>& visit);

private:
    explicit BusConnection(DBusConnection* connection);

    DBusConnection* m_Connection;
};
