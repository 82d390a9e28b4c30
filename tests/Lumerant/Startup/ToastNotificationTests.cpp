// Update notifications over a private session bus with a notification
// service of the test's own, and the activator a click reaches.

#include "LMApplication.h"
#include "NotificationActivator.h"
#include "ToastNotifications.h"

#include "Lumerant/TestSupport/LoopbackService.h"
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/MessageCapture.h"
#include "platform/session/PrivateBus.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace
{
const char* const Service = "org.freedesktop.Notifications";
const char* const Path = "/org/freedesktop/Notifications";
const dbus_uint32_t NotificationId = 7;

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
        : m_Service(Service, [this](DBusMessage* call) { return Handle(call); })
    {
    }

    std::vector<Notification> Notifications() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Notifications;
    }

    void InvokeAction(const char* key)
    {
        DBusMessage* signal = dbus_message_new_signal(Path, Service, "ActionInvoked");
        dbus_uint32_t id = NotificationId;
        dbus_message_append_args(signal, DBUS_TYPE_UINT32, &id, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID);
        m_Service.Emit(signal);
    }

private:
    DBusMessage* Handle(DBusMessage* call)
    {
        if (!IsCall(call, Service, "Notify"))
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

class ToastNotificationTest : public ::testing::Test
{
protected:
    ToastNotificationTest()
        : m_App("toast")
        , m_UpdateServer(LoopbackHttpServer::Files({}))
    {
        m_UpdateServer.Configure(QStringLiteral("UpdateServer"));
        m_Activator = InitToastNotifications(m_Application);
    }

    PrivateBus m_Bus;
    LumerantTestApp m_App;
    NotificationService m_Notifications;
    LoopbackService m_UpdateServer;
    MessageCapture m_Log;
    LMApplication m_Application;
    NotificationActivator* m_Activator = nullptr;
};
}

TEST_F(ToastNotificationTest, TheNotificationCarriesTheTextAndTheLaunchArgument)
{
    ASSERT_NE(m_Activator, nullptr);
    EXPECT_EQ(SendToastNotification("A new version", "update"), NotificationId);
    const std::vector<Notification> sent = m_Notifications.Notifications();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "A new version");
    ASSERT_EQ(sent[0].actions.size(), 2u);
    EXPECT_EQ(sent[0].actions[0], "Orvella.Lumerant:update");
    // The logged document is well-formed whatever the texts hold.
    EXPECT_EQ(ToastDocument("abc", "update"),
              "<toast launch='update'><visual><binding template = 'ToastGeneric'><text>abc</text></binding></visual></toast>");
    EXPECT_EQ(ToastDocument("a<b & 'c'", "x'y"),
              "<toast launch='x&apos;y'><visual><binding template = 'ToastGeneric'><text>a&lt;b &amp; &apos;c&apos;</text>"
              "</binding></visual></toast>");
    EXPECT_EQ(MessageCapture::Containing({"Sending notification: <toast launch='update'>"}).size(), 1);
}

TEST_F(ToastNotificationTest, AClickOnUpdateChecksForTheUpdate)
{
    ASSERT_NE(m_Activator, nullptr);
    m_Notifications.InvokeAction("Orvella.Lumerant:update");
    ASSERT_TRUE(WaitUntil([&]() { return m_Application.IsActivationDone(); }));
    EXPECT_TRUE(m_Application.IsUpdateRequested());
    ASSERT_EQ(m_UpdateServer.Server().Requests().size(), 1u);
    EXPECT_EQ(m_UpdateServer.Server().Requests()[0].method, "GET");
    EXPECT_EQ(m_UpdateServer.Server().Requests()[0].target, "/data/info.json");
}

TEST_F(ToastNotificationTest, OtherActionsOnlyNoteTheActivation)
{
    ASSERT_NE(m_Activator, nullptr);
    // Another program's notification is none of ours.
    m_Notifications.InvokeAction("update");
    m_Notifications.InvokeAction("Orvella.Lumerant:Update");
    ASSERT_TRUE(WaitUntil([&]() { return m_Application.IsActivationDone(); }));
    EXPECT_FALSE(m_Application.IsUpdateRequested());
    EXPECT_TRUE(m_UpdateServer.Server().Requests().empty());
}

TEST(ToastNotifications, WithoutNotificationServiceNothingIsShown)
{
    PrivateBus bus;
    LumerantTestApp app("toast-none");
    MessageCapture log;
    LMApplication application;
    EXPECT_EQ(InitToastNotifications(application), nullptr);
    EXPECT_EQ(MessageCapture::Containing({"RegisterAumidAndComServer() failed."}).size(), 1);
    EXPECT_EQ(SendToastNotification("text", "update"), 0u);
}
