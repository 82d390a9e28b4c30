#include "ToastNotifications.h"

#include "DesktopNotificationManagerCompat.h"
#include "NotificationActivator.h"

#include <QCoreApplication>
#include <QDebug>

namespace
{
const QString ApplicationId = QStringLiteral("Orvella.Lumerant");

QString EscapeXml(const QString& text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&apos;"));
}
}

NotificationActivator* InitToastNotifications(LMApplication& application)
{
    if (!DesktopNotificationManagerCompat::Bus().isConnected())
    {
        qDebug() << "CoInitialize() failed.";
        DesktopNotificationManagerCompat::Release();
        return nullptr;
    }
    if (!DesktopNotificationManagerCompat::RegisterAumidAndComServer(ApplicationId))
    {
        qDebug() << "RegisterAumidAndComServer() failed.";
        DesktopNotificationManagerCompat::Release();
        return nullptr;
    }
    auto* activator = new NotificationActivator(application, QCoreApplication::instance());
    if (!DesktopNotificationManagerCompat::RegisterActivator(activator))
        qDebug() << "RegisterActivator() failed.";
    return activator;
}

QString ToastDocument(const QString& text, const QString& launchArgument)
{
    return QStringLiteral("<toast launch='") + EscapeXml(launchArgument) +
           QStringLiteral("'><visual><binding template = 'ToastGeneric'><text>") + EscapeXml(text) +
           QStringLiteral("</text></binding></visual></toast>");
}

uint SendToastNotification(const QString& text, const QString& launchArgument)
{
    qDebug().noquote() << "Sending notification: " + ToastDocument(text, launchArgument);
    return DesktopNotificationManagerCompat::Notify(text, launchArgument);
}
