#pragma once

#include "platform/session/PrivateBus.h"

#include <mutex>
#include <string>
#include <vector>

inline const char* const NotificationsService = "org.freedesktop.Notifications";
inline const char* const NotificationsPath = "/org/freedesktop/Notifications";
inline const dbus_uint32_t NotificationId = 7;

// One notification as the service got it.
struct Notification
{
    std::string body;
    std::vector<std::string> actions;
};

// The desktop's notification service: records each Notify and answers with one id.
class NotificationService
{
public:
    NotificationService()
        : m_Service(NotificationsService, [this](DBusMessage* call) { return Handle(call); })
    {
    }

    std::vector<Notification> Notifications() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Notifications;
    }

    void InvokeAction(const char* key)
    {
        DBusMessage* signal = dbus_message_new_signal(NotificationsPath, NotificationsService, "ActionInvoked");
        dbus_uint32_t id = NotificationId;
        dbus_message_append_args(signal, DBUS_TYPE_UINT32, &id, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID);
        m_Service.Emit(signal);
    }

private:
    DBusMessage* Handle(DBusMessage* call)
    {
        if (!IsCall(call, NotificationsService, "Notify"))
            return nullptr;
        DBusMessageIter arguments;
        dbus_message_iter_init(call, &arguments);
        Notification notification;
        for (int index = 0; index < 6; ++index, dbus_message_iter_next(&arguments))
        {
            if (index == 4)
            {
                const char* body = nullptr;
                dbus_message_iter_get_basic(&arguments, &body);
                notification.body = body;
            }
            if (index == 5)
            {
                DBusMessageIter actions;
                dbus_message_iter_recurse(&arguments, &actions);
                for (; dbus_message_iter_get_arg_type(&actions) == DBUS_TYPE_STRING; dbus_message_iter_next(&actions))
                {
                    const char* action = nullptr;
                    dbus_message_iter_get_basic(&actions, &action);
                    notification.actions.push_back(action);
                }
            }
        }
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Notifications.push_back(notification);
        }
        DBusMessage* reply = dbus_message_new_method_return(call);
        dbus_uint32_t id = NotificationId;
        dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        return reply;
    }

    mutable std::mutex m_Mutex;
    std::vector<Notification> m_Notifications;
    FakeBusService m_Service;
};

