#pragma once

#include <QDBusConnection>
#include <QString>

// The desktop's notification service (org.freedesktop.Notifications on the
// session bus): whether it is there, whether our activator listens to its
// action signals, and the sending of a notification with one action. The
// bus connection is the program's own, so that it can be let go.
class DesktopNotificationManagerCompat
{
public:
    // Checks that the session bus and the notification service are there.
    static bool RegisterAumidAndComServer(const QString& applicationId);
    // Subscribes receiver's OnActionInvoked and OnNotificationClosed slots to the service's signals.
    static bool RegisterActivator(QObject* receiver);
    static bool IsRegistered() { return s_Registered && s_ActivatorRegistered; }
    // Lets go of the bus connection and the registration.
    static void Release();

    // Shows a notification whose action key carries the launch argument;
    // its id, 0 when it could not be shown.
    static uint Notify(const QString& text, const QString& launchArgument);

    // The action key of a launch argument, and the launch argument of one of our keys (null for others).
    static QString ActionKey(const QString& launchArgument);
    static QString LaunchArgument(const QString& actionKey);

    static QDBusConnection Bus();

private:
    static QString s_ApplicationId;
    static bool s_Registered;
    static bool s_ActivatorRegistered;
};
