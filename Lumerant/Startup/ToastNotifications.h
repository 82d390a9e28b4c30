#pragma once

#include <QString>

class LMApplication;
class NotificationActivator;

// Connects to the desktop's notification service and lets its action
// signals reach an activator for the application; the activator, or null
// when notifications are unavailable.
NotificationActivator* InitToastNotifications(LMApplication& application);

// The notification as a document, for the log (text and launch argument escaped).
QString ToastDocument(const QString& text, const QString& launchArgument);

// Shows the notification; its id, 0 when nothing was shown.
uint SendToastNotification(const QString& text, const QString& launchArgument);
