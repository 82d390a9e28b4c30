// Update notifications over a private session bus with a notification
// service of the test's own, and the activator a click reaches.

#include "LMApplication.h"
#include "NotificationActivator.h"
#include "ToastNotifications.h"

#include "Lumerant/TestSupport/LoopbackService.h"
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/MessageCapture.h"
#include "Lumerant/TestSupport/NotificationService.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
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
