#include "DesktopNotificationManagerCompat.h"

#include <QDBusConnectionInterface>
#include <QCoreApplication>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

namespace
{
const QString ConnectionName = QStringLiteral("Lumerant notifications");
const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
const int DefaultExpiry = -1;
}

QString DesktopNotificationManagerCompat::s_ApplicationId;
bool DesktopNotificationManagerCompat::s_Registered = false;
bool DesktopNotificationManagerCompat::s_ActivatorRegistered = false;

QDBusConnection DesktopNotificationManagerCompat::Bus()
{
    // By the address the process has now: Qt keeps the first session bus it found for good.
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty())
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus, ConnectionName);
    return QDBusConnection::connectToBus(address, ConnectionName);
}

bool DesktopNotificationManagerCompat::RegisterAumidAndComServer(const QString& applicationId)
{
    s_ApplicationId = applicationId;
    const QDBusConnection bus = Bus();
    s_Registered = bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(Service).value();
    return s_Registered;
}

bool DesktopNotificationManagerCompat::RegisterActivator(QObject* receiver)
{
    QDBusConnection bus = Bus();
    s_ActivatorRegistered =
        bus.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), receiver,
                    SLOT(OnActionInvoked(uint, QString))) &&
        bus.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), receiver,
                    SLOT(OnNotificationClosed(uint, uint)));
    return s_ActivatorRegistered;
}

void DesktopNotificationManagerCompat::Release()
{
    s_Registered = false;
    s_ActivatorRegistered = false;
    QDBusConnection::disconnectFromBus(ConnectionName);
}

QString DesktopNotificationManagerCompat::ActionKey(const QString& launchArgument)
{
    return s_ApplicationId + QLatin1Char(':') + launchArgument;
}

QString DesktopNotificationManagerCompat::LaunchArgument(const QString& actionKey)
{
    const QString prefix = ActionKey(QString());
    if (s_ApplicationId.isEmpty() || !actionKey.startsWith(prefix))
        return QString();
    return actionKey.mid(prefix.size());
}

uint DesktopNotificationManagerCompat::Notify(const QString& text, const QString& launchArgument)
{
    if (!IsRegistered())
        return 0;
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
    const QStringList actions = {ActionKey(launchArgument), QCoreApplication::translate("NotificationActivator", "Install")};
    call << QStringLiteral("Lumerant") << 0u << QString() << QStringLiteral("Lumerant") << text << actions
         << QVariantMap() << DefaultExpiry;
    const QDBusReply<uint> reply = Bus().call(call);
    return reply.isValid() ? reply.value() : 0;
}
