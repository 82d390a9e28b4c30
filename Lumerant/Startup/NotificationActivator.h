#pragma once

#include <QObject>

class LMApplication;

// Plays the part of a clicked notification's activator: a click on our
// notification's action hands its launch argument to Activate, which runs
// an update check that installs ("update") or only notes the activation.
class NotificationActivator : public QObject
{
    Q_OBJECT
public:
    NotificationActivator(LMApplication& application, QObject* parent);
    ~NotificationActivator() override;

    void Activate(const QString& launchArgument);

signals:
    // Activate has run to its end.
    void Activated();
    // A notification was closed without a click.
    void NotificationClosed(uint id);

public slots:
    void OnActionInvoked(uint id, const QString& actionKey);
    void OnNotificationClosed(uint id, uint reason);

private:
    LMApplication& m_Application;
};
